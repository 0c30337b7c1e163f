package plenvor.str.diskarray;

/** One pair of the relabel file: a key and the label shown for it. */
public class QVLabel {
    public String oldlabel = "";
    public String newlabel = "";

    public QVLabel() {}
}
