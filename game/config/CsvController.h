#pragma once
// A stand-alone reader of comma-separated files on the device's file system, one text array
// per line. No table of the game goes through it; the typed tables use CSVLoader.
#include <memory>
#include <string>
#include <vector>

class CsvController {
public:
    // The process-wide instance, created on first use.
    static CsvController& GetInstance();

    // Replaces the data with the lines of the file path + "//" + fileName, each split at every
    // comma. A file that cannot be opened leaves the data empty.
    void loadFile(const std::string& path, const std::string& fileName);
    // The cell text; throws std::out_of_range outside the data.
    const std::string& getString(int row, int col) const;
    // The cell read as a 32-bit integer; throws std::invalid_argument when it is not one.
    int getInt(int row, int col) const;

    // One array per line of the last file loaded.
    std::vector<std::vector<std::string>> arrayData;

private:
    static std::unique_ptr<CsvController> csv;
};
