package com.tumbleyard.plugin;

/** Reachable only through its own class loader. */
public class Plugin {
    public static int answer() {
        return 42;
    }
}
