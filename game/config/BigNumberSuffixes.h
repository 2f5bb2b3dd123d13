#pragma once
// Gives BigNumber its unit suffixes from the BigNumberUnit table: units u print with the
// big_number_unit of row u (counting rows from 1), and with no suffix past the last row.
#include <string>

// Installs the table's suffixes into the core layer's hook; the boot does it once per process.
// The table itself loads on the first number printed with units.
void InstallBigNumberSuffixes();

// The suffix for `unitCount` units from the table (empty for 0, negatives or past the last row).
std::string BigNumberSuffix(int unitCount);
