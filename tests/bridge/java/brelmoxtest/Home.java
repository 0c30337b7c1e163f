package brelmoxtest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Comparator;
import java.util.stream.Stream;

/** The library's home directory of a test against the real library (BRELMOX_HOME, set by ctest). */
public final class Home {
    private Home() {}

    public static Path path() {
        String home = System.getenv("BRELMOX_HOME");
        if (home == null || home.isEmpty()) throw new IllegalStateException("no BRELMOX_HOME");
        return Paths.get(home);
    }

    /** Empties the home directory and writes "lanconf.inf" with short retry pauses. */
    public static Path fresh() throws IOException {
        Path home = path();
        if (Files.exists(home)) {
            try (Stream<Path> all = Files.walk(home)) {
                all.sorted(Comparator.reverseOrder()).filter(p -> !p.equals(home)).forEach(p -> p.toFile().delete());
            }
        }
        Files.createDirectories(home.resolve("log"));
        Files.write(home.resolve("lanconf.inf"),
                    "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\n".getBytes(StandardCharsets.US_ASCII));
        return home;
    }
}
