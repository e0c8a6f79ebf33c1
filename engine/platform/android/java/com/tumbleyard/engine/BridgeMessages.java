package com.tumbleyard.engine;

/**
 * Messages from the Android side to the game's scene objects: the object's name, the method it
 * answers, and one text argument. Callable from any thread; the game queues each message and
 * delivers it between two frames on its own main thread, so nothing here waits for the game.
 */
public final class BridgeMessages {
    private BridgeMessages() {}

    /** Registered by the game's native code when it starts (JniBridge.RegisterInbound). */
    public static native void post(String objectName, String methodName, String argument);

    /**
     * Like post, for callers that may run before the game's native code is up (an SDK callback
     * during start-up): the message is then dropped with a line on the error stream.
     */
    public static void send(String objectName, String methodName, String argument) {
        try {
            post(objectName, methodName, argument == null ? "" : argument);
        } catch (UnsatisfiedLinkError notYet) {
            System.err.println("BridgeMessages: the game is not ready; dropped " + objectName + "." + methodName);
        }
    }
}
