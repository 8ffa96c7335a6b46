package com.quenlar.tevalon;

/**
 * Runs the game inside a Java VM on hosts that are not the phone: start it on an assets and a
 * writable folder, step it frame by frame (1/60 s each), and hand it touches and keys in design
 * units (720 x 1280, origin bottom-left). Nothing is drawn. Load the library first
 * (System.load or System.loadLibrary("tevalon")); call these from the one thread that runs the
 * game. The game's entry points may come from any thread: a call from another one runs on this
 * thread in the next step.
 */
public final class GameDriver {
  public static final int TOUCH_BEGAN = 0;
  public static final int TOUCH_MOVED = 1;
  public static final int TOUCH_ENDED = 2;
  public static final int TOUCH_CANCELLED = 3;

  private GameDriver() {}

  /** Runs start-up; false when the game already runs. */
  public static native boolean start(String assetsFolder, String writableFolder);

  public static native void step(int frames);

  /** False for a phase that is none of the TOUCH_ constants. */
  public static native boolean touch(int phase, int id, float x, float y);

  /** Keys by name: "Back", "Up", "Down", "Left", "Right", "A" to "Z". False for others. */
  public static native boolean key(String name, boolean pressed);

  /** Every scene leaves; start may be called again. */
  public static native void end();
}
