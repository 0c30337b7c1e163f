package brelmoxtest;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * A simulated array for JVM tests that need one: the arraysim program (its path in
 * -Dbrelmox.arraysim) started on two loopback addresses of this process's own
 * 127.B.C.D slot (B 128-254 picked by the process id, C counted per array, probed by
 * binding the protocol port), as scripts/demo.sh starts it; with a temporary
 * BRELMOX_HOME holding a "lanconf.inf" with short retry pauses. close() stops it.
 */
public final class SimArray implements AutoCloseable {
    public static final int PORT = 2000;
    private static final AtomicInteger next = new AtomicInteger(1);

    public final String addr0;
    public final String addr1;
    public final Path home;
    private final Process process;

    private SimArray(String addr0, String addr1, Path home, Process process) {
        this.addr0 = addr0;
        this.addr1 = addr1;
        this.home = home;
        this.process = process;
    }

    /** Starts a dual-controller array of the model (QV700, QV600, ...) with extra arraysim options. */
    public static SimArray start(String model, String... options) throws IOException, InterruptedException {
        String program = System.getProperty("brelmox.arraysim");
        if (program == null || !new File(program).canExecute()) throw new IOException("no arraysim: " + program);
        int b = 128 + (int) (ProcessHandle.current().pid() % 127);
        for (int tries = 0; tries < 50; tries++) {
            int c = next.getAndIncrement() % 254 + 1;
            String a0 = "127." + b + "." + c + ".1";
            String a1 = "127." + b + "." + c + ".2";
            if (!free(a0) || !free(a1)) continue;
            List<String> cmd = new ArrayList<>();
            cmd.add(program);
            cmd.add("--model");
            cmd.add(model);
            for (String o : options) cmd.add(o);
            cmd.add(a0);
            cmd.add(a1);
            Process p = new ProcessBuilder(cmd).redirectErrorStream(true).start();
            BufferedReader out = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8));
            String line;
            boolean ready = false;
            while ((line = out.readLine()) != null) {
                if (line.equals("ready")) {
                    ready = true;
                    break;
                }
            }
            if (!ready) {
                p.destroy();
                p.waitFor(5, TimeUnit.SECONDS);
                continue; // the slot was taken meanwhile: try the next
            }
            Path home = Files.createTempDirectory("brelmoxj-home");
            Files.createDirectories(home.resolve("log"));
            Files.write(home.resolve("lanconf.inf"),
                        "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\n".getBytes(StandardCharsets.US_ASCII));
            return new SimArray(a0, a1, home, p);
        }
        throw new IOException("no free loopback slot for a simulated array");
    }

    private static boolean free(String address) {
        try (ServerSocket s = new ServerSocket()) {
            s.bind(new InetSocketAddress(InetAddress.getByName(address), PORT));
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    public boolean running() {
        return process.isAlive();
    }

    @Override
    public void close() throws IOException {
        process.destroy();
        try {
            if (!process.waitFor(10, TimeUnit.SECONDS)) process.destroyForcibly().waitFor();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        try (var walk = Files.walk(home)) {
            walk.sorted(java.util.Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
        }
    }
}
