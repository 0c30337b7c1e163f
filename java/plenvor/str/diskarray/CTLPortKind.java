package plenvor.str.diskarray;

/** The kind of address each controller is registered under. */
public class CTLPortKind {
    public int portkind_ctl0;
    public int portkind_ctl1;

    public CTLPortKind() {}
}
