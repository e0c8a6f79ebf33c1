package com.tumbleyard.standin;

import com.tumbleyard.engine.BridgeMessages;
import java.util.ArrayList;
import java.util.List;

/** Stands in for the advert SDK's static calls; it answers on threads of its own, as an SDK does. */
public final class AdSdk {
    public static String lastCall = "";
    public static int callCount = 0;
    public static boolean sdkReady = false;
    private static final List<Thread> answering = new ArrayList<>();

    private AdSdk() {}

    private static synchronized void record(String call) {
        lastCall = call;
        callCount++;
    }

    private static synchronized void later(Runnable answer) {
        Thread t = new Thread(answer, "sdk-callback");
        answering.add(t);
        t.start();
    }

    public static void initSDK(String appId, int channel, boolean isNewUrl) {
        record("initSDK:" + appId + ":" + channel + ":" + isNewUrl);
        sdkReady = true;
    }

    public static int calls() {
        return callCount;
    }

    public static void engterGame() {
        record("engterGame");
    }

    public static void showVideo() {
        record("showVideo");
        later(() -> {
            BridgeMessages.post("ADManager", "onVideoShow", "");
            BridgeMessages.post("ADManager", "onVideoComplete", null);
        });
    }

    public static void showNativeImage_selfId(String id, String adstr, String btnstr, int index) {
        record("showNativeImage_selfId:" + id + ":" + adstr + ":" + btnstr + ":" + index);
        later(() -> BridgeMessages.post("ADManager", "onRetrurnBtnStr", "标题,开始 😀;id," + id));
    }

    /** Answers on the caller's own thread, before the call returns. */
    public static void answerNow(String method) {
        BridgeMessages.post("ADManager", method, "");
    }

    /** Posts a text of `length` characters, on the caller's thread. */
    public static void answerWithText(String method, int length) {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < length; i++) text.append('x');
        BridgeMessages.post("ADManager", method, text.toString());
    }

    public static void failing() {
        throw new IllegalStateException("boom");
    }

    /** Waits until every answer started so far has been sent. */
    public static void awaitAnswers() throws InterruptedException {
        List<Thread> threads;
        synchronized (AdSdk.class) {
            threads = new ArrayList<>(answering);
            answering.clear();
        }
        for (Thread t : threads) t.join();
    }
}
