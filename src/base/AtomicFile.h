// Replacing a file so that it is either the complete old file or the
// complete new one, whatever happens during the write (crash, kill, full
// disk). Every file the program writes goes through here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace pelk {

// Writes `size` bytes to `path` atomically: a temporary file is created in
// the same folder, written, synced, given the old file's mode (or
// 0666 & ~umask for a new file), renamed over the target and the folder is
// synced. A symbolic link at `path` is followed and its target replaced.
// Returns true on success. On failure the temporary file is removed, the old
// file is untouched and `errorCode` (when given) receives the errno value.
bool AtomicWriteFile(const std::string& path, const void* data, size_t size,
                     int* errorCode = nullptr);

// Writes a new file at `path` the same way, but never replaces one: when
// `path` exists (or appears while the content is written) nothing changes
// and the result is false with EEXIST. For taking a copy that must not go
// over a file of the user's.
bool AtomicCreateFile(const std::string& path, const void* data, size_t size, int* errorCode = nullptr);

// The same for content made piece by piece, so that a large file is never
// held in memory whole: `next` is given an empty `chunk` and appends the
// next piece to it; an empty chunk ends the file.
bool AtomicWriteFileChunks(const std::string& path, const std::function<void(std::string& chunk)>& next,
                           int* errorCode = nullptr);

// Removes what interrupted saves of `path` left behind: the temporary files
// this writer makes beside the file (beside the file a symbolic link at
// `path` leads to), named after it as `name` + ".tmp" + 8 lower-case hex
// digits. Only regular files of ours with exactly that name go; anything
// else, a temporary of another file included, stays. Safe because one
// instance of the program runs at a time, so no other save is under way.
// Both writers call it before they write; a table calls it when it opens
// its file. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// Test seam: when set, the writer pretends the disk filled up after this
// many bytes had been written (the write then fails with ENOSPC). A
// negative value switches it off.
void AtomicWriteFailAfterForTests(long long bytes);

}  // namespace pelk
