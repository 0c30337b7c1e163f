package plenvor.str.diskarray;

/** Maintenance statistics: Fibre. */
public class StatisticalFibre {
    public StatisticalFibre_Info[] Install = new StatisticalFibre_Info[4];
    public StatisticalFibre_Info[] Pson = new StatisticalFibre_Info[4];

    public StatisticalFibre() {
        for (int i = 0; i < Install.length; i++) Install[i] = new StatisticalFibre_Info();
        for (int i = 0; i < Pson.length; i++) Pson[i] = new StatisticalFibre_Info();
    }
}
