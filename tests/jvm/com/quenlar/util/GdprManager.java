package com.quenlar.util;

/** The consent host: the device's country. */
public final class GdprManager {
  private GdprManager() {}

  public static String gdpr_getCountry() {
    return "KR";
  }
}
