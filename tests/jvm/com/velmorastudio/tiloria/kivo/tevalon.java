package com.velmorastudio.tiloria.kivo;

/** The game's entry points, as the host application declares them. */
@SuppressWarnings("checkstyle:TypeName")
public final class tevalon {
  private tevalon() {}

  public static native void doneAppName(String name);

  public static native void doneAppVersion(String version);

  public static native void doneGooPlayNation(String nation);

  public static native void doneCountryCode(int code);

  public static native void doneLangageCode(int code);

  public static native void doneGooPlaySavedgameLoad(String data);

  public static native void doneGooPlayMessage(byte[] message);

  public static native void doneInappList(String list);

  public static native void doneGooPlayGameReady(String text);

  public static native void doneGooPlayGameStart(String text, int map, int role);
}
