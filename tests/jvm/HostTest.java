import com.quenlar.tevalon.GameDriver;
import com.velmorastudio.tiloria.kivo.tevalon;
import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

/**
 * The game inside a real Java VM with the host classes present: start-up messages, messages
 * both ways, saved-game adoption, a throwing host, hostile input from the host, the driver,
 * entry points called from a thread that does not run the frames.
 * As in an Android app, the host classes live in a class loader of their own, which the
 * system class loader (all a thread attached from native code sees) cannot reach: the library
 * is loaded while that loader is the thread's context loader.
 * Arguments: the library, the assets folder, an empty writable folder, the host classes.
 */
public final class HostTest {
  private static Class<?> network;

  private HostTest() {}

  public static void main(String[] args) throws Exception {
    ClassLoader hostLoader =
        new URLClassLoader(new URL[] {new File(args[3]).toURI().toURL()}, HostTest.class.getClassLoader());
    network = Class.forName("com.quenlar.tevalon.NetworkJNI", true, hostLoader);
    Checks.check(!canSee(ClassLoader.getSystemClassLoader()), "the host classes are out of the system loader's sight");
    Thread.currentThread().setContextClassLoader(hostLoader);
    System.load(args[0]);
    final String writable = args[2];
    // A host that configures the promotions before the game starts: the calls wait for
    // start-up, and nothing is opened in the default folder meanwhile.
    final File elsewhere = new File(System.getenv("TEVALON_WRITABLE"), "settings.sqlite");
    com.quenlar.util.CrossManager.NativeCrossSet(
        "AOS_PACKAGE", "webp", "IMG_URL", 0, "com.example.early", "", 1);
    tevalon.doneAppName("early name");
    Checks.check(!elsewhere.exists(), "no settings store is opened before start-up");
    Checks.check(GameDriver.start(args[1], writable), "the game starts");
    Checks.check(!GameDriver.start(args[1], writable), "a second start is refused");
    GameDriver.step(10);
    Checks.check(!elsewhere.exists(), "no settings store outside the writable folder");
    Checks.check(Checks.readFile(writable, "settings.sqlite").contains("com.example.early"),
        "the promotion configuration made before start-up is in the writable folder's store");

    List<String> startup = new ArrayList<>(messages());
    Checks.check(startup.size() == 3, "three messages at start-up: " + startup);
    Checks.check(startup.get(0).equals("36 0 0 0") && startup.get(1).equals("37 0 0 0"),
        "application name, then version");
    Checks.check(startup.get(2).matches("35 [0-9A-F]{12}"), "then the device id: " + startup.get(2));

    messages().clear();
    tevalon.doneGooPlayMessage(Checks.goldMessage(300));
    Checks.check(lastSave().contains("\"gold\":400"), "w grants 300 gold and uploads the save");
    Checks.check(Checks.readFile(writable, "userInfo.json").contains("\"gold\":400"),
        "the user file holds the gold");

    messages().clear();
    tevalon.doneGooPlayMessage(new byte[] {'w', 0, 1});
    tevalon.doneGooPlayMessage(new byte[0]);
    tevalon.doneGooPlayMessage(null);
    Checks.check(messages().isEmpty(), "short, empty and null messages do nothing");

    tevalon.doneGooPlaySavedgameLoad(
        "{\"saveCount\":50,\"gold\":777,\"itemList\":[1,0,4],\"score\":[0,3],\"starList\":[3,1]}");
    Checks.check(lastSave().contains("\"gold\":777"), "a newer cloud save is adopted and uploaded");
    Checks.check(Checks.readFile(writable, "userInfo.json").contains("\"gold\":777"),
        "the adopted save is the user file");
    messages().clear();
    tevalon.doneGooPlaySavedgameLoad(
        "{\"saveCount\":50,\"gold\":1,\"itemList\":[1,0,4],\"score\":[0,3],\"starList\":[3,1]}");
    Checks.check(messages().isEmpty(), "a cloud save of the same count is ignored");

    network.getField("throwOnCode").setInt(null, 93);
    tevalon.doneGooPlayMessage(new byte[] {'i'});
    network.getField("throwOnCode").setInt(null, -1);
    Checks.check(messages().size() == 1 && messages().get(0).startsWith("93 "),
        "i sends the rematch toast and no 29: " + messages());
    List<String> texts = field("texts");
    String toast = texts.get(texts.size() - 1);
    Checks.check(!toast.isEmpty() && toast.indexOf('\uFFFD') < 0, "the toast text arrives whole");
    tevalon.doneGooPlayMessage(Checks.goldMessage(5));
    Checks.check(lastSave().contains("\"gold\":782"), "after a throwing host the game goes on");

    messages().clear();
    tevalon.doneInappList(null);
    tevalon.doneGooPlaySavedgameLoad(null);
    tevalon.doneGooPlayGameStart(null, 40, 0);
    tevalon.doneGooPlayGameStart("kr|\uC774\uB984\uD83D\uDE00|jp|\u540D\u524D", 40, 0);
    tevalon.doneGooPlayGameReady(null);
    tevalon.doneAppName(null);
    tevalon.doneGooPlayMessage(new byte[] {'c', 40, 'a', 'b'});
    StringBuilder huge = new StringBuilder();
    while (huge.length() < 8_000_000) huge.append("\u4EF7\u683C|");
    tevalon.doneInappList(huge.toString());
    tevalon.doneAppName(huge.toString());
    GameDriver.step(5);
    Checks.check(messages().isEmpty(), "null and huge texts do no harm");

    // Through the splash into the first stage, and some play there.
    GameDriver.step(150);
    for (String key : new String[] {"Up", "Left", "Down", "Right", "Up", "Up"}) {
      GameDriver.key(key, true);
      GameDriver.step(20);
      GameDriver.key(key, false);
    }
    Checks.check(GameDriver.touch(GameDriver.TOUCH_BEGAN, 0, 360, 640), "a touch goes in");
    GameDriver.touch(GameDriver.TOUCH_ENDED, 0, 360, 640);
    Checks.check(!GameDriver.touch(9, 0, 0, 0), "an unknown phase is refused");
    Checks.check(GameDriver.key("Back", true) && GameDriver.key("Back", false), "keys go in");
    Checks.check(!GameDriver.key("Nope", true), "an unknown key is refused");

    // The frame loop may run on a thread of its own.
    Thread loop = new Thread(() -> {
      GameDriver.step(3);
      tevalon.doneGooPlayMessage(Checks.goldMessage(1));
    });
    loop.start();
    join(loop);
    Checks.check(lastSave().contains("\"gold\":783"), "calls reach the host from another thread");

    // A UI thread calls while the frames run on this one: every call waits for a frame step
    // and runs here, in the order it was made.
    GameDriver.step(1);  // the frames run on this thread again
    messages().clear();
    field("threads").clear();
    final int calls = 40;
    Thread ui = new Thread(() -> {
      for (int i = 0; i < calls; i++) tevalon.doneGooPlayMessage(Checks.goldMessage(1));
    }, "ui");
    ui.start();
    long deadline = System.nanoTime() + 10_000_000_000L;
    while (ui.isAlive() && System.nanoTime() < deadline) GameDriver.step(1);
    join(ui);
    GameDriver.step(1);  // the calls made after the last step
    List<String> saves = saves();
    boolean inOrder = saves.size() == calls;
    for (int i = 0; inOrder && i < calls; i++) {
      inOrder = saves.get(i).contains("\"gold\":" + (784 + i) + ",");
    }
    Checks.check(inOrder, "40 grants from the UI thread, each saved in the order sent");
    String frameThread = Thread.currentThread().getName();
    Checks.check(field("threads").stream().allMatch(frameThread::equals),
        "every reply arrives on the frame thread, none on the UI thread");
    GameDriver.end();
    System.exit(Checks.failures() == 0 ? 0 : 1);
  }

  private static void join(Thread thread) {
    try {
      thread.join();
    } catch (InterruptedException interrupted) {
      Thread.currentThread().interrupt();
    }
  }

  /** The uploads (code 42) among the messages, oldest first. */
  private static List<String> saves() {
    List<String> saves = new ArrayList<>();
    synchronized (messages()) {
      for (String message : messages()) {
        if (message.startsWith("42 ")) saves.add(message);
      }
    }
    return saves;
  }

  private static boolean canSee(ClassLoader loader) {
    try {
      Class.forName("com.quenlar.tevalon.NetworkJNI", false, loader);
      return true;
    } catch (ClassNotFoundException expected) {
      return false;
    }
  }

  @SuppressWarnings("unchecked")
  private static List<String> field(String name) {
    try {
      return (List<String>) network.getField(name).get(null);
    } catch (ReflectiveOperationException e) {
      throw new IllegalStateException(e);
    }
  }

  private static List<String> messages() {
    return field("messages");
  }

  private static String lastSave() {
    for (int i = messages().size() - 1; i >= 0; i--) {
      if (messages().get(i).startsWith("42 ")) return messages().get(i);
    }
    return "";
  }
}
