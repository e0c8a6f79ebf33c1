package com.tumbleyard.standin;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** Makes an object whose class lives in its own class loader, as an app's classes do on a phone. */
public final class Loaders {
    private Loaders() {}

    public static Object pluginObject(String classDir) throws Exception {
        URLClassLoader loader = new URLClassLoader(new URL[] {new File(classDir).toURI().toURL()});
        return loader.loadClass("com.tumbleyard.plugin.Plugin").getDeclaredConstructor().newInstance();
    }
}
