package plenvor.str.diskarray;

/** One consistency group as one controller reports it. */
public class KorrithAsyncCTGCTLInfo {
    public int ctg_valid;
    public QVApiTime lapsed_time = new QVApiTime();
    public int remains_difference;
    public int rate_status;
    public int transfer_rate;
    public int prediction_status;
    public QVApiTime prediction_time = new QVApiTime();

    public KorrithAsyncCTGCTLInfo() {}
}
