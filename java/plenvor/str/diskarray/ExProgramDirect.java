package plenvor.str.diskarray;

/** A program to start at once, with its arguments. */
public class ExProgramDirect {
    public String program_name = "";
    public String program_arg = "";

    public ExProgramDirect() {}
}
