package plenvor.str.diskarray;

/** The mapping guard: byte i is 1 when LU i is guarded. */
public class MappingGuardList {
    public byte[] lumap_guard = new byte[4096];

    public MappingGuardList() {}
}
