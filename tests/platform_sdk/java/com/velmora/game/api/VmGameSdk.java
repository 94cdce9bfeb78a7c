// Tests only: stands in for the platform's Android library. It records the calls it receives
// and answers the way the library does: asynchronously, from a thread of its own, through the
// registered callback.
package com.velmora.game.api;

import java.util.ArrayList;
import java.util.List;

public class VmGameSdk {
    private final List<String> calls = new ArrayList<>();
    private VelmoraPluginCallback callback;
    private String profileId = "";
    private String accessToken = "";
    private String previousId = "";
    private Thread lastSender;

    public VmGameSdk() {
        record("<init>");
    }

    public void init(Object context) {
        record("init " + (context == null ? "null" : context.getClass().getName()));
    }

    public void registerVelmoraCallback(VelmoraPluginCallback cb) {
        callback = cb;
        record("registerVelmoraCallback " + (cb != null));
    }

    public synchronized void checkUserAuth(Object activity) {
        record("checkUserAuth " + (activity == null ? "null" : activity.getClass().getName()));
        String state = "{\"currentProfile\":" + profile(profileId, accessToken)
                + ",\"previousProfile\":" + profile(previousId, "") + "}";
        previousId = profileId;
        send("{\"eventId\":\"onUserStateChange\",\"eventMsg\":" + quote(state) + "}");
    }

    public void showVelmoraMenu(Object activity, int location) {
        record("showVelmoraMenu " + location);
        send("{\"eventId\":\"onVelmoraUiVisible\",\"eventMsg\":\"\"}");
    }

    public void hideVelmoraMenu(Object activity) {
        record("hideVelmoraMenu");
        send("{\"eventId\":\"onVelmoraUiHidden\",\"eventMsg\":\"\"}");
    }

    public void setLocale(String language, String country, String variant) {
        record("setLocale " + language + " " + country + " " + variant);
    }

    public CrashConfig getCrashReporterConfig() {
        record("getCrashReporterConfig");
        return new CrashConfig();
    }

    public String getVmgSdkVersion() {
        return "9.1.0-test";
    }

    public String getEngineSdkVersion() {
        return "4.2.0-test";
    }

    // ---- Test controls, called through the bridge. ----

    public synchronized void signIn(String id, String token) {
        profileId = id;
        accessToken = token;
    }

    // Sends any text through the callback, from the library's thread.
    public void sendRaw(String text) {
        send(text);
    }

    // Waits for the last event to have been handed over; returns what the callback raised, if
    // anything.
    public String awaitSent() throws InterruptedException {
        Thread t;
        synchronized (this) {
            t = lastSender;
        }
        if (t != null) t.join(10000);
        synchronized (this) {
            return lastError == null ? "" : lastError;
        }
    }

    public synchronized String recordedCalls() {
        return String.join("\n", calls);
    }

    public static final class CrashConfig {
        public String getProjectId() { return "0123456789abcdef0123456789abcdef"; }
        public String getGuid() { return "guid-42"; }
        public int getAbTestCount() { return 2; }
        public String getAbTestNumber(int i) { return "test" + i; }
        public String getAbCellNumber(int i) { return "cell" + (10 + i); }
    }

    private String lastError;

    private synchronized void record(String call) {
        calls.add(call);
    }

    private synchronized void send(String text) {
        final VelmoraPluginCallback cb = callback;
        final Thread previous = lastSender;
        lastSender = new Thread(() -> {
            try {
                if (previous != null) previous.join();  // keep the library's order
                if (cb != null) cb.onVmEvent(text);
            } catch (RuntimeException e) {
                synchronized (VmGameSdk.this) {
                    lastError = e.getMessage();
                }
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }, "velmora-sdk");
        lastSender.start();
    }

    private static String profile(String id, String token) {
        return "{\"gamerProfileId\":" + quote(id) + ",\"loggingId\":\"log-" + id + "\",\"velmoraAccessToken\":"
                + quote(token) + ",\"locale\":{\"language\":\"en\",\"country\":\"US\",\"variant\":null}}";
    }

    private static String quote(String s) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : s.toCharArray()) {
            if (c == '"' || c == '\\') out.append('\\');
            out.append(c);
        }
        return out.append('"').toString();
    }
}
