package brelmoxtest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;

/**
 * Pages for arraysim --state: a temporary directory holding one file per page (LUN 0),
 * "page-0000-PP-SS.bin", each as the array answers MODE SENSE(10) (16-byte header
 * with an 8-byte block descriptor, then the body). A QV700 vendor read of a page
 * stored this way finds it whatever qualifiers it carries.
 */
public final class StateFiles implements AutoCloseable {
    public final Path dir;

    public StateFiles() throws IOException {
        dir = Files.createTempDirectory("brelmoxj-state");
    }

    /** Stores the body of page/subpage. */
    public StateFiles page(int page, int subpage, byte[] body) throws IOException {
        byte[] reply = new byte[16 + body.length];
        int total = reply.length - 2;
        reply[0] = (byte) (total >> 8);
        reply[1] = (byte) total;
        reply[7] = 8;
        System.arraycopy(body, 0, reply, 16, body.length);
        Files.write(dir.resolve(String.format("page-0000-%02x-%02x.bin", page, subpage)), reply);
        return this;
    }

    /**
     * Stores the body of a group-1 page of an LU as the array answers MODE SENSE(6):
     * the 4-byte header, an 8-byte block descriptor with the block length, the body.
     */
    public StateFiles page6(int lun, int page, byte[] body, int blockLength) throws IOException {
        byte[] reply = new byte[12 + body.length];
        reply[0] = (byte) (reply.length - 1);
        reply[3] = 8;
        be(reply, 9, blockLength, 3);
        System.arraycopy(body, 0, reply, 12, body.length);
        Files.write(dir.resolve(String.format("page-%04x-%02x-00.bin", lun, page)), reply);
        return this;
    }

    /** Whether the array saved a page of the LUN at exit. */
    public boolean saved(int lun, int page, int subpage) {
        return Files.exists(dir.resolve(String.format("page-%04X-%02X-%02X.bin", lun, page, subpage)));
    }

    /** The saved page of the LUN, header included (null: none). */
    public byte[] savedPage(int lun, int page, int subpage) throws IOException {
        Path p = dir.resolve(String.format("page-%04X-%02X-%02X.bin", lun, page, subpage));
        return Files.exists(p) ? Files.readAllBytes(p) : null;
    }

    /** The arraysim options that load the directory. */
    public String[] options() {
        return new String[] {"--state", dir.toString()};
    }

    /** A zero group-2 body: page code, 16-bit page length (size - 3). */
    public static byte[] body(int page, int size) {
        byte[] b = new byte[size];
        b[0] = (byte) page;
        b[1] = (byte) ((size - 3) >> 8);
        b[2] = (byte) (size - 3);
        return b;
    }

    /** The same for a subpage of the vendor page 3E (subpage code at 3). */
    public static byte[] vendorBody(int subpage, int size) {
        byte[] b = body(0x3E, size);
        b[3] = (byte) subpage;
        return b;
    }

    /** v big-endian in width bytes at b[at]. */
    public static void be(byte[] b, int at, long v, int width) {
        for (int i = 0; i < width; i++) b[at + i] = (byte) (v >> (8 * (width - 1 - i)));
    }

    /** Bytes at b[at]. */
    public static void put(byte[] b, int at, int... bytes) {
        for (int i = 0; i < bytes.length; i++) b[at + i] = (byte) bytes[i];
    }

    /** ASCII text at b[at]. */
    public static void text(byte[] b, int at, String s) {
        byte[] t = s.getBytes(java.nio.charset.StandardCharsets.US_ASCII);
        System.arraycopy(t, 0, b, at, t.length);
    }

    @Override
    public void close() throws IOException {
        try (var walk = Files.walk(dir)) {
            walk.sorted(Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
        }
    }
}
