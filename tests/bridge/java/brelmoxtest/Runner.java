package brelmoxtest;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.Comparator;

/**
 * Runs the public static void no-argument methods named test* of the classes given,
 * in name order, and prints each failure and "N passed, N failed". Loads the bridge
 * libraries named by -Dbrelmox.fake and -Dbrelmoxj.lib first. Exits 1 on any failure.
 */
public final class Runner {
    private Runner() {}

    public static void main(String[] args) throws Exception {
        String fake = System.getProperty("brelmox.fake");
        boolean faked = fake != null && !fake.isEmpty();
        if (faked) System.load(fake);
        String lib = System.getProperty("brelmoxj.lib");
        if (lib != null && !lib.isEmpty()) System.load(lib);
        int passed = 0;
        int failed = 0;
        for (String name : args) {
            Class<?> cls = Class.forName(name);
            Method[] methods = cls.getDeclaredMethods();
            Arrays.sort(methods, Comparator.comparing(Method::getName));
            for (Method m : methods) {
                int mod = m.getModifiers();
                if (!m.getName().startsWith("test") || !Modifier.isStatic(mod) || !Modifier.isPublic(mod)
                        || m.getParameterCount() != 0)
                    continue;
                try {
                    if (faked) Fake.reset();
                    m.invoke(null);
                    passed++;
                } catch (InvocationTargetException e) {
                    failed++;
                    System.out.println("FAILED " + cls.getSimpleName() + "." + m.getName() + ": " + e.getCause());
                    e.getCause().printStackTrace(System.out);
                } finally {
                    if (faked) {
                        Kit.failAllocation(0);
                        Kit.failJavaObject(0);
                    }
                }
            }
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
