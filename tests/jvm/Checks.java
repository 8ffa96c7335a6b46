import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;

/** Named checks that count failures, and the helpers both host tests share. */
final class Checks {
  private static int failures = 0;

  private Checks() {}

  static void check(boolean ok, String what) {
    System.out.println((ok ? "ok   " : "FAIL ") + what);
    if (!ok) failures++;
  }

  static int failures() {
    return failures;
  }

  static String readFile(String folder, String name) {
    try {
      return new String(Files.readAllBytes(Path.of(folder, name)), StandardCharsets.UTF_8);
    } catch (Exception missing) {
      return "";
    }
  }

  /** A `w` message granting `amount` gold. */
  static byte[] goldMessage(int amount) {
    return new byte[] {
      'w', (byte) (amount >>> 24), (byte) (amount >>> 16), (byte) (amount >>> 8), (byte) amount
    };
  }
}
