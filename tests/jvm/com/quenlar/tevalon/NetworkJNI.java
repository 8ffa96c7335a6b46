package com.quenlar.tevalon;

import com.velmorastudio.tiloria.kivo.tevalon;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** The host's message sink: records every numbered message, answering some as a phone would. */
public final class NetworkJNI {
  /** "code a b c", "code text" or "code bytes:N", oldest first. */
  public static final List<String> messages = Collections.synchronizedList(new ArrayList<>());
  /** The name of the thread each message arrived on, in the same order. */
  public static final List<String> threads = Collections.synchronizedList(new ArrayList<>());
  /** Texts of the text form, as received. */
  public static final List<String> texts = Collections.synchronizedList(new ArrayList<>());
  /** A message with this code throws after it is recorded; -1 for none. */
  public static int throwOnCode = -1;

  private NetworkJNI() {}

  public static void doJniMessage(int code, int a, int b, int c) {
    record(code + " " + a + " " + b + " " + c);
    maybeThrow(code);
    // Answered at once, from inside the game's call, as the host may.
    if (code == 36) tevalon.doneAppName("tevalon-jvm");
    if (code == 37) tevalon.doneAppVersion("2.0.0");
  }

  public static void doJniMessage(int code, String text) {
    record(code + " " + text);
    texts.add(text);
    maybeThrow(code);
  }

  public static void doJniMessage(int code, byte[] data) {
    record(code + " bytes:" + data.length);
    maybeThrow(code);
  }

  private static void record(String message) {
    messages.add(message);
    threads.add(Thread.currentThread().getName());
  }

  private static void maybeThrow(int code) {
    if (code == throwOnCode) throw new IllegalStateException("host refuses message " + code);
  }
}
