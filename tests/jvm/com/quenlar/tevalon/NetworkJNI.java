package com.quenlar.tevalon;

import com.velmorastudio.tiloria.kivo.tevalon;
import java.util.ArrayList;
import java.util.List;

/** The host's message sink: records every numbered message, answering some as a phone would. */
public final class NetworkJNI {
  /** "code a b c", "code text" or "code bytes:N", oldest first. */
  public static final List<String> messages = new ArrayList<>();
  /** Texts of the text form, as received. */
  public static final List<String> texts = new ArrayList<>();
  /** A message with this code throws after it is recorded; -1 for none. */
  public static int throwOnCode = -1;

  private NetworkJNI() {}

  public static void doJniMessage(int code, int a, int b, int c) {
    messages.add(code + " " + a + " " + b + " " + c);
    maybeThrow(code);
    // Answered at once, from inside the game's call, as the host may.
    if (code == 36) tevalon.doneAppName("tevalon-jvm");
    if (code == 37) tevalon.doneAppVersion("2.0.0");
  }

  public static void doJniMessage(int code, String text) {
    messages.add(code + " " + text);
    texts.add(text);
    maybeThrow(code);
  }

  public static void doJniMessage(int code, byte[] data) {
    messages.add(code + " bytes:" + data.length);
    maybeThrow(code);
  }

  private static void maybeThrow(int code) {
    if (code == throwOnCode) throw new IllegalStateException("host refuses message " + code);
  }
}
