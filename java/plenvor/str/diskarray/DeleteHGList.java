package plenvor.str.diskarray;

/** The host groups to delete. */
public class DeleteHGList {
    public DeleteHGCtlList[] ctl = new DeleteHGCtlList[2];

    public DeleteHGList() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new DeleteHGCtlList();
    }
}
