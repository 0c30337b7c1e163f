package plenvor.str.diskarray;

/** One controller's values of one sampling interval; mtime holds the earlier and the later snapshot's time. */
public class PerformanceCollectGraph {
    public QVTime[] mtime = {new QVTime(), new QVTime()};
    public PerformanceCollectGraphPort[] port = new PerformanceCollectGraphPort[4];
    public PerformanceCollectGraphLU[] lu = new PerformanceCollectGraphLU[4096];
    public PerformanceCollectGraphCache cache = new PerformanceCollectGraphCache();
    public PerformanceCollectGraphBackend[] backend = new PerformanceCollectGraphBackend[8];
    public PerformanceCollectGraphDrive[][] drive = new PerformanceCollectGraphDrive[30][15];
    public PerformanceCollectGraphProcessor processor = new PerformanceCollectGraphProcessor();
    public PerformanceCollectGraphDriveOpr[][] driveopr = new PerformanceCollectGraphDriveOpr[30][15];
    public PerformanceCollectGraphRG[] rg = new PerformanceCollectGraphRG[90];
    public PerformanceCollectGraphCache2 cache2 = new PerformanceCollectGraphCache2();
    public PerformanceCollectGraphLUEx[] luex = new PerformanceCollectGraphLUEx[4096];
    public PerformanceCollectGraphCachePartition[] cachepartition = new PerformanceCollectGraphCachePartition[32];
    public PerformanceCollectGraphVUPort[] vu_port = new PerformanceCollectGraphVUPort[4];
    public PerformanceCollectGraphVULU[] vu_lu = new PerformanceCollectGraphVULU[4096];

    public PerformanceCollectGraph() {
        for (int i = 0; i < port.length; i++) port[i] = new PerformanceCollectGraphPort();
        for (int i = 0; i < lu.length; i++) lu[i] = new PerformanceCollectGraphLU();
        for (int i = 0; i < backend.length; i++) backend[i] = new PerformanceCollectGraphBackend();
        for (int r = 0; r < drive.length; r++)
            for (int i = 0; i < drive[r].length; i++) {
                drive[r][i] = new PerformanceCollectGraphDrive();
                driveopr[r][i] = new PerformanceCollectGraphDriveOpr();
            }
        for (int i = 0; i < rg.length; i++) rg[i] = new PerformanceCollectGraphRG();
        for (int i = 0; i < luex.length; i++) luex[i] = new PerformanceCollectGraphLUEx();
        for (int i = 0; i < cachepartition.length; i++) cachepartition[i] = new PerformanceCollectGraphCachePartition();
        for (int i = 0; i < vu_port.length; i++) vu_port[i] = new PerformanceCollectGraphVUPort();
        for (int i = 0; i < vu_lu.length; i++) vu_lu[i] = new PerformanceCollectGraphVULU();
    }
}
