import com.ads.RwdVdAdHelper;
import com.quenlar.tevalon.GameDriver;
import com.quenlar.tevalon.NetworkJNI;
import com.velmorastudio.tiloria.kivo.tevalon;
import java.util.ArrayList;
import java.util.List;

/**
 * The game inside a real Java VM with the host classes present: start-up messages, messages
 * both ways, saved-game adoption, a throwing host, hostile input from the host, the driver.
 * Arguments: the library, the assets folder, an empty writable folder.
 */
public final class HostTest {
  private HostTest() {}

  public static void main(String[] args) {
    System.load(args[0]);
    final String writable = args[2];
    Checks.check(GameDriver.start(args[1], writable), "the game starts");
    Checks.check(!GameDriver.start(args[1], writable), "a second start is refused");
    GameDriver.step(10);

    List<String> startup = new ArrayList<>(NetworkJNI.messages);
    Checks.check(startup.size() == 3, "three messages at start-up: " + startup);
    Checks.check(startup.get(0).equals("36 0 0 0") && startup.get(1).equals("37 0 0 0"),
        "application name, then version");
    Checks.check(startup.get(2).matches("35 [0-9A-F]{12}"), "then the device id: " + startup.get(2));

    NetworkJNI.messages.clear();
    tevalon.doneGooPlayMessage(Checks.goldMessage(300));
    Checks.check(lastSave().contains("\"gold\":400"), "w grants 300 gold and uploads the save");
    Checks.check(Checks.readFile(writable, "userInfo.json").contains("\"gold\":400"),
        "the user file holds the gold");

    NetworkJNI.messages.clear();
    tevalon.doneGooPlayMessage(new byte[] {'w', 0, 1});
    tevalon.doneGooPlayMessage(new byte[0]);
    tevalon.doneGooPlayMessage(null);
    Checks.check(NetworkJNI.messages.isEmpty(), "short, empty and null messages do nothing");

    tevalon.doneGooPlaySavedgameLoad(
        "{\"saveCount\":50,\"gold\":777,\"itemList\":[1,0,4],\"score\":[0,3],\"starList\":[3,1]}");
    Checks.check(lastSave().contains("\"gold\":777"), "a newer cloud save is adopted and uploaded");
    Checks.check(Checks.readFile(writable, "userInfo.json").contains("\"gold\":777"),
        "the adopted save is the user file");
    NetworkJNI.messages.clear();
    tevalon.doneGooPlaySavedgameLoad(
        "{\"saveCount\":50,\"gold\":1,\"itemList\":[1,0,4],\"score\":[0,3],\"starList\":[3,1]}");
    Checks.check(NetworkJNI.messages.isEmpty(), "a cloud save of the same count is ignored");

    NetworkJNI.throwOnCode = 93;
    tevalon.doneGooPlayMessage(new byte[] {'i'});
    NetworkJNI.throwOnCode = -1;
    Checks.check(NetworkJNI.messages.size() == 1 && NetworkJNI.messages.get(0).startsWith("93 "),
        "i sends the rematch toast and no 29: " + NetworkJNI.messages);
    String toast = NetworkJNI.texts.get(NetworkJNI.texts.size() - 1);
    Checks.check(!toast.isEmpty() && toast.indexOf('\uFFFD') < 0, "the toast text arrives whole");
    tevalon.doneGooPlayMessage(Checks.goldMessage(5));
    Checks.check(lastSave().contains("\"gold\":782"), "after a throwing host the game goes on");

    NetworkJNI.messages.clear();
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
    RwdVdAdHelper.GoldRwdVdAdEnd();
    RwdVdAdHelper.ItemRwdVdAdEnd();
    GameDriver.step(5);
    Checks.check(NetworkJNI.messages.isEmpty(), "null and huge texts do no harm");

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
    try {
      loop.join();
    } catch (InterruptedException interrupted) {
      Thread.currentThread().interrupt();
    }
    Checks.check(lastSave().contains("\"gold\":783"), "calls reach the host from another thread");
    GameDriver.end();
    System.exit(Checks.failures() == 0 ? 0 : 1);
  }

  private static String lastSave() {
    for (int i = NetworkJNI.messages.size() - 1; i >= 0; i--) {
      if (NetworkJNI.messages.get(i).startsWith("42 ")) return NetworkJNI.messages.get(i);
    }
    return "";
  }
}
