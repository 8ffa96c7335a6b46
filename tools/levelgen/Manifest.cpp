/*
 * Writes manifest rows as tab-separated text and reads that text back into a map keyed by stage.
 * Writer and reader both follow the column order of kHeader, so a new column has to go into all
 * three together.
 */
#include "Manifest.h"

#include <sstream>

namespace levelgen {

namespace {

const char* const kHeader =
    "stage\twidth\theight\tboxes\tmoves\tpushes\tbox_changes\texpanded\tseed\tproven";

}  // namespace

std::string ManifestText(const std::vector<ManifestRow>& rows) {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const ManifestRow& r : rows)
    out << r.stage << '\t' << r.width << '\t' << r.height << '\t' << r.boxes << '\t' << r.moves
        << '\t' << r.pushes << '\t' << r.boxChanges << '\t' << r.expanded << '\t' << r.seed << '\t'
        << (r.proven ? "yes" : "no") << '\n';
  return out.str();
}

bool ParseManifest(const std::string& text, std::map<int, ManifestRow>* rows, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  rows->clear();
  while (std::getline(in, line)) {
    ++lineNo;
    if (lineNo == 1 || line.empty()) continue;
    std::istringstream fields(line);
    ManifestRow r;
    std::string proven;
    if (!(fields >> r.stage >> r.width >> r.height >> r.boxes >> r.moves >> r.pushes >>
          r.boxChanges >> r.expanded >> r.seed >> proven) ||
        (proven != "yes" && proven != "no")) {
      *error = "manifest line " + std::to_string(lineNo) + " is malformed";
      return false;
    }
    r.proven = proven == "yes";
    // emplace refuses a stage already present. Rows read before a failure stay in the map, so go
    // by the return value.
    if (!rows->emplace(r.stage, r).second) {
      *error = "manifest lists stage " + std::to_string(r.stage) + " twice";
      return false;
    }
  }
  return true;
}

}  // namespace levelgen
