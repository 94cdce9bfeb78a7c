// Tests only: the callback interface as the platform's library declares it.
package com.velmora.game.api;

public interface VelmoraPluginCallback {
    void onVmEvent(String event);
}
