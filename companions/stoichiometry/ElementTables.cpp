// Generated from xraylib 4.0.0 by `cmake --build build --target gen-line-table && build/tools/linetable/gen-line-table elements > companions/stoichiometry/ElementTables.cpp`; do not edit.
// Element symbols (with the periodic table's four marker texts after them) and densities.
#include "companions/stoichiometry/ElementTables.h"

const char* const g_szSymbols[kSymbolCount] = {
    "H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg", "Al", "Si", "P", "S",
    "Cl", "Ar", "K", "Ca", "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge",
    "As", "Se", "Br", "Kr", "Rb", "Sr", "Y", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd",
    "In", "Sn", "Sb", "Te", "I", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
    "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W", "Re", "Os", "Ir", "Pt", "Au", "Hg",
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U", "Np", "Pu", "Am", "Cm",
    "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr",
    "*", "**", "*", "**",
};

// g/cm³ at room temperature; 0 where xraylib has none.
const double g_dDensities[kElementCount] = {
    8.4e-05, 0.000166, 0.534, 1.848, 2.37, 2, 0.001165, 0.001332,
    0.00158, 0.000839, 0.971, 1.74, 2.6989, 2.33, 2.2, 2,
    0.002995, 0.001662, 0.862, 1.55, 2.989, 4.54, 6.11, 7.18,
    7.44, 7.874, 8.9, 8.902, 8.96, 7.133, 5.904, 5.323,
    5.73, 4.5, 0.007072, 0.003478, 1.532, 2.54, 4.469, 6.506,
    8.57, 10.22, 11.5, 12.41, 12.41, 12.02, 10.5, 8.65,
    7.31, 7.31, 6.691, 6.24, 4.93, 0.005485, 1.873, 3.5,
    6.154, 6.657, 6.71, 6.9, 7.22, 7.46, 5.243, 7.9004,
    8.229, 8.55, 8.795, 9.066, 9.321, 6.73, 9.84, 13.31,
    16.654, 19.3, 21.02, 22.57, 22.42, 21.45, 19.32, 13.546,
    11.72, 11.35, 9.747, 9.32, 9.32, 0.009066, 1, 5,
    10.07, 11.72, 15.37, 18.95, 20.25, 19.84, 13.67, 13.51,
    14, 10, 0, 0, 0, 0, 0,
};
