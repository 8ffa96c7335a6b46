import com.quenlar.tevalon.GameDriver;
import com.velmorastudio.tiloria.kivo.tevalon;

/**
 * The game inside a Java VM whose host has none of the host classes: every send finds no
 * method and does nothing, and the game runs on. Arguments as HostTest.
 */
public final class NoHostTest {
  private NoHostTest() {}

  public static void main(String[] args) {
    System.load(args[0]);
    Checks.check(GameDriver.start(args[1], args[2]), "the game starts without a host");
    GameDriver.step(10);
    tevalon.doneGooPlayMessage(Checks.goldMessage(300));
    tevalon.doneGooPlayMessage(new byte[] {'i'});
    GameDriver.step(10);
    Checks.check(Checks.readFile(args[2], "userInfo.json").contains("\"gold\":400"),
        "the gold is granted and saved all the same");
    GameDriver.end();
    System.exit(Checks.failures() == 0 ? 0 : 1);
  }
}
