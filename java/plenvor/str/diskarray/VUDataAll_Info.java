package plenvor.str.diskarray;

/** Performance snapshot: the VU counters of one port. */
public class VUDataAll_Info {
    public VUCommandAll_Info control = new VUCommandAll_Info();
    public VUCommandAll_Info data_transfer = new VUCommandAll_Info();
    public VUError_Info error = new VUError_Info();

    public VUDataAll_Info() {}
}
