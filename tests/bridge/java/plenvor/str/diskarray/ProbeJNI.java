package plenvor.str.diskarray;

/** One probe native per shape, over the fake library functions. */
public final class ProbeJNI {
    private ProbeJNI() {}

    public static native ProbeRecord QV_ProbeGetS(String unit, QVSessionInfo s, int a) throws DiskArrayException;
    public static native void QV_ProbeSetS(String unit, QVSessionInfo s, int a, ProbeRecord r) throws DiskArrayException;
    public static native void QV_ProbeActS(String unit, QVSessionInfo s, int a, int b) throws DiskArrayException;
    public static native void QV_ProbeFileS(String unit, QVSessionInfo s, String path, int a) throws DiskArrayException;
    public static native int QV_ProbeIntGetS(String unit, QVSessionInfo s, int a) throws DiskArrayException;
    public static native Object[] QV_ProbeArrS(String unit, QVSessionInfo s) throws DiskArrayException;
    public static native Object[] QV_ProbePairS(String unit, QVSessionInfo s) throws DiskArrayException;
    public static native ProbeRecord QV_ProbeGet(String unit, int a) throws DiskArrayException;
    public static native ProbeRecord QV_ProbeConvert(String unit, ProbeRecord r) throws DiskArrayException;
    public static native void QV_ProbeSet(String unit, int a, ProbeLoose r) throws DiskArrayException;
    public static native void QV_ProbeSetTwo(String unit, ProbeSub x, int a, ProbeSub y) throws DiskArrayException;
    public static native void QV_ProbeAct(String unit, int a) throws DiskArrayException;
    public static native void QV_ProbeFile(String unit, String path, String other) throws DiskArrayException;
    public static native int QV_ProbeIntGet(String unit, int a) throws DiskArrayException;
    public static native Object[] QV_ProbeArr(String unit) throws DiskArrayException;
    public static native Object[] QV_ProbeBig(String unit) throws DiskArrayException;
    public static native void QV_ProbeBigSet(String unit, ProbeBig r) throws DiskArrayException;
    public static native void QV_ProbeRecordSet(ProbeSub r) throws DiskArrayException;
    public static native ProbeSub QV_ProbeRecordGet() throws DiskArrayException;
    public static native void QV_ProbePlain() throws DiskArrayException;
    public static native int QV_ProbePlainInt() throws DiskArrayException;
    public static native void QV_ProbeText(String text, int a) throws DiskArrayException;
    public static native void QV_ProbeLate(String unit, int a) throws DiskArrayException;
    public static native void QV_ProbeQuiet(String unit, int a) throws DiskArrayException;
    public static native void QV_ProbeMissingSet(String unit, ProbeMissing r) throws DiskArrayException;
    public static native ProbeMissing QV_ProbeMissingGet(String unit) throws DiskArrayException;
    public static native Object QV_ProbeNoClassGet(String unit) throws DiskArrayException;
}
