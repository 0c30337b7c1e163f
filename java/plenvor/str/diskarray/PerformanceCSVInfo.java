package plenvor.str.diskarray;

/** A CSV export of stored samples: time range, data numbers, items per controller and the output directory. */
public class PerformanceCSVInfo {
    public PerformanceTime fromtime = new PerformanceTime();
    public PerformanceTime totime = new PerformanceTime();
    public int fromDataNum;
    public int toDataNum;
    public PerformanceCSVOutputOpt[] opt = {new PerformanceCSVOutputOpt(), new PerformanceCSVOutputOpt()};
    public String dirname = "";

    public PerformanceCSVInfo() {}
}
