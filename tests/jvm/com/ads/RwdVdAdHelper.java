package com.ads;

import java.util.ArrayList;
import java.util.List;

/** The rewarded-video helper: records the videos asked for; the natives report their end. */
public final class RwdVdAdHelper {
  public static final List<Integer> requests = new ArrayList<>();

  private RwdVdAdHelper() {}

  public static void ShowAds(int kind) {
    requests.add(kind);
  }

  public static native void GoldRwdVdAdEnd();

  public static native void ItemRwdVdAdEnd();
}
