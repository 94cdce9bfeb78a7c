// The invocation handler behind every proxy that the game's native code makes: the calls on
// the proxy go to the native handler registered under `handle` (JniJavaBridge).
package org.kickback.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

public final class NativeInvocationHandler implements InvocationHandler {
    private final long handle;

    public NativeInvocationHandler(long handle) {
        this.handle = handle;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) throws Throwable {
        // Object's own methods are answered here, so that proxies can sit in Java collections.
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals": return proxy == args[0];
                case "hashCode": return System.identityHashCode(proxy);
                default: return "NativeProxy@" + Integer.toHexString(System.identityHashCode(proxy));
            }
        }
        Object result = invokeNative(handle, method.getName(), args == null ? new Object[0] : args);
        Class<?> type = method.getReturnType();
        if (type == void.class) return null;
        if (result == null && type.isPrimitive()) return zeroOf(type);
        return result;
    }

    private static Object zeroOf(Class<?> type) {
        if (type == boolean.class) return false;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == double.class) return 0.0;
        if (type == float.class) return 0.0f;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        return '\0';
    }

    // Registered by JniJavaBridge.
    private static native Object invokeNative(long handle, String method, Object[] args);
}
