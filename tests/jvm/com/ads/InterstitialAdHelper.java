package com.ads;

/** The interstitial helper: counts the ads asked for. */
public final class InterstitialAdHelper {
  public static int shown = 0;

  private InterstitialAdHelper() {}

  public static void ShowAds() {
    shown++;
  }
}
