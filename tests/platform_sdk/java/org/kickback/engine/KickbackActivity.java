// Tests only: stands in for the engine's Android activity, whose static field holds the running
// activity.
package org.kickback.engine;

public class KickbackActivity {
    public static KickbackActivity currentActivity = new KickbackActivity();

    public static final class ApplicationContext {}

    private final ApplicationContext context = new ApplicationContext();

    public Object getApplicationContext() {
        return context;
    }
}
