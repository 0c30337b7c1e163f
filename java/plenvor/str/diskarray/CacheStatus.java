package plenvor.str.diskarray;

/** One cache slot: its option code and state. */
public class CacheStatus {
    public int option;
    public int condition;

    public CacheStatus() {}
}
