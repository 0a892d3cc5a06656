/*
 * Buffers the files a scan reports and appends them in one batch per folder. Each new folder first
 * flushes the previous folder's files, then yields so the window can handle its events.
 */
#include "app/list_filler.h"

#include <utility>

#include "filelist/path_text.h"

namespace brindlewick {

ListFiller::ListFiller(FileList& list, std::function<void()> yield)
    : list_(list), yield_(std::move(yield)) {}

void ListFiller::LookingAt(const std::filesystem::path&) {
  Flush();
  yield_();
}

void ListFiller::FileFound(const std::filesystem::path& file) { waiting_.append(TextOfPath(file)); }

void ListFiller::FolderNotListed(const std::filesystem::path&, const std::string&) {}

void ListFiller::FileNotReached(const std::filesystem::path&, const std::string&) {}

void ListFiller::Flush() {
  list_.AppendPaths(waiting_);
  waiting_.clear();
}

}  // namespace brindlewick
