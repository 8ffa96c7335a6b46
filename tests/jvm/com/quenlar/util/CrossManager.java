package com.quenlar.util;

import java.util.ArrayList;
import java.util.List;

/** The cross-promotion host: answers the device's country and language, records store pages and analytics. */
public final class CrossManager {
  public static final List<String> calls = new ArrayList<>();

  private CrossManager() {}

  public static String cross_getCountry() {
    return "KR";
  }

  public static String cross_getLanguage() {
    return "ko";
  }

  public static void cross_goMarketApp(int market, String pkg) {
    calls.add("market " + market + " " + pkg);
  }

  public static void cross_sendAnalytics(String event, String params) {
    calls.add("analytics " + event);
  }

  public static native void NativeCrossSet(
      String os, String imgExt, String size, int kind, String ownPackage, String address, int orientation);
}
