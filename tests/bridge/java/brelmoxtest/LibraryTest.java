package brelmoxtest;

import static brelmoxtest.Check.*;

import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import plenvor.str.diskarray.DiskArrayException;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.QVSessionInfo;

/** The real libbrelmoxj.so, loaded with libbrelmox.so, and the classes of brelmoxj.jar. */
public final class LibraryTest {
    private LibraryTest() {}

    public static void testNativesArePublicStatic() {
        for (Method m : DiskArrayUtilityJNI.class.getDeclaredMethods()) {
            int mod = m.getModifiers();
            ok(Modifier.isNative(mod) && Modifier.isStatic(mod) && Modifier.isPublic(mod), m + " is public static native");
            ok(m.getName().startsWith("QV_"), m + " is named after its function");
        }
    }

    public static void testExceptionCarriesItsCode() throws Exception {
        DiskArrayException e = new DiskArrayException(2817);
        eq(2817, e.code, "code");
        ok(e instanceof Exception, "a checked exception");
        Field code = DiskArrayException.class.getField("code");
        ok(Modifier.isFinal(code.getModifiers()) && code.getType() == int.class, "public final int code");
        ok(DiskArrayException.class.getConstructor(int.class) != null, "(int) constructor");
    }

    public static void testSessionHoldsThirtyTwoBytes() {
        eq(32, new QVSessionInfo().session_id.length, "session_id length");
    }

    public static void testSimulatedArrayStartsAndStops() throws Exception {
        try (SimArray sim = SimArray.start("QV700")) {
            ok(sim.running(), "arraysim runs");
            try (java.net.Socket s = new java.net.Socket(sim.addr0, SimArray.PORT)) {
                ok(s.isConnected(), "controller 0 listens");
            }
            ok(java.nio.file.Files.exists(sim.home.resolve("lanconf.inf")), "home with lanconf.inf");
        }
    }
}
