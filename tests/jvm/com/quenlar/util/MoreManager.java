package com.quenlar.util;

/** The more-games catalogue's natives: its configuration and the installed packages. */
public final class MoreManager {
  private MoreManager() {}

  public static native void NativeMoreSet(
      String os, String pictureType, String country, String ownPackage, String address, int screen, int skip);

  public static native void NativeInstallPackage(String pkg);
}
