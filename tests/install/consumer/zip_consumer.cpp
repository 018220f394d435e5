// Lists a zip archive and extracts all of it below a folder through the
// installed zip engine: one line "PATH SIZE" per entry, then "extracted N".
#include <cstdio>
#include <exception>
#include <string>

#include "unzip/UnZipper.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zip_consumer ARCHIVE FOLDER\n");
    return 2;
  }
  try {
    unzip::TUnZipper zip;
    zip.SetZipName(argv[1]);
    zip.ReadZip();
    for (int i = 0; i < zip.EntryCount(); ++i) {
      const unzip::TZipHeaderInfo& e = zip.Entry(i);
      std::string path = e.StoredPath();
      for (char& c : path) c = c == '\\' ? '/' : c;
      std::printf("%s %llu\n", path.c_str(), static_cast<unsigned long long>(e.UncompressedSize));
    }
    zip.SetDestDir(argv[2]);
    zip.SetRecreateDirs(true);
    zip.SetOverwriteMode(unzip::TUZOverwriteMode::Always);
    zip.FilesList().push_back("*");
    std::printf("extracted %d\n", zip.UnZip());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zip_consumer: %s\n", e.what());
    return 1;
  }
}
