package plenvor.str.diskarray;

/** The LU wizard's text (at most 32,767 bytes reach the library). */
public class LuWZSetContents {
    public String setcontens = "";

    public LuWZSetContents() {}
}
