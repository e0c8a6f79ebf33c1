package com.tumbleyard.standin;

/** Stands in for the host activity: the static field the game reads it from, and its calls. */
public class HostActivity {
    public static HostActivity currentActivity = new HostActivity();
    private static HostActivity previousActivity = new HostActivity();
    public static HostActivity noActivity = null;

    public static int advertType = 2;
    public static int languageType = 1;
    public static String lastToast = "";
    public static int lastToastLong = -1;
    public static boolean exitAsked = false;

    public int getGGtype() {
        return advertType;
    }

    public int getLanguageType() {
        return languageType;
    }

    public void toastShow(String text, int isLongTime) {
        lastToast = text;
        lastToastLong = isLongTime;
    }

    public void exitGame() {
        exitAsked = true;
    }
}
