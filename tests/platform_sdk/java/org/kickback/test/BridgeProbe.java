// Tests only: a Java class with overloads, fields, failures and callbacks for the JNI bridge's
// own tests.
package org.kickback.test;

public class BridgeProbe {
    public static final String GREETING = "h\u00e9llo \ud83c\udf0d";
    public static int count = 7;

    public interface Callback {
        String onCall(String text, int n);
    }

    private final String name;

    public BridgeProbe() {
        this("anonymous");
    }

    public BridgeProbe(String name) {
        this.name = name;
    }

    public String describe(int v) { return "int " + v; }
    public String describe(long v) { return "long " + v; }
    public String describe(double v) { return "double " + v; }
    public String describe(boolean v) { return "boolean " + v; }
    public String describe(String v) { return "String " + v; }
    public String describe(Object v) { return "Object " + (v == null ? "null" : v.getClass().getSimpleName()); }

    public long widen(long a, double b) { return a + (long) b; }
    public String name() { return name; }
    public String echo(String s) { return s; }
    public int length(String s) { return s.length(); }
    public BridgeProbe self() { return this; }
    public void fail() { throw new IllegalStateException("probe failure"); }
    public Object nothing() { return null; }

    // Calls the callback from a new thread and returns its answer.
    public String callFromThread(Callback cb, String text) throws InterruptedException {
        final String[] answer = new String[1];
        Thread t = new Thread(() -> {
            try {
                answer[0] = cb.onCall(text, text.length());
            } catch (RuntimeException e) {
                answer[0] = "raised: " + e.getMessage();
            }
        }, "probe-caller");
        t.start();
        t.join();
        return answer[0];
    }
}
