package com.zentho.engine;

/** How the Java side of the app answers the engine. */
public final class Messages {
    private Messages() {}

    /** Calls a method of the named scene object at the start of the next frame. Any thread may call it. */
    public static native void send(String objectName, String method, String argument);
}
