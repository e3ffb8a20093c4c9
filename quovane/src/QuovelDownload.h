#pragma once

// Fetching a file from the service's download address into a local folder.

#include "quovane/quovelfs.h"
#include "quovane/src/CppRest.h"

#include <string>

namespace quovane
{
// True for a path on the download address: one leading "/", then no second "/", and no blank,
// control character or backslash anywhere. Anything else could name another host.
QUOVANE_API bool IsRelativeDownloadPath(const std::string& urlPath);
// The last component of a name from the service, control characters replaced; empty when
// nothing usable is left ("", ".", "..").
QUOVANE_API std::string SafeFileName(const std::string& name);
// Where a download lands: the folder, "/" when the folder holds any separator, then the name.
QUOVANE_API std::string LocalDownloadPath(const std::string& folder, const std::string& name);

// The fetch itself. Throws on transport and file failures; the local file is replaced only once
// the whole body has arrived.
QUOVANE_API e_nd_libret Fetch(quovelfs& owner, const std::string& localFolder, const std::string& fileName,
                              const std::string& urlPath, const quovelfs::Progress& progress, void* user);
// Fetches the file that a reply's "urlpath" and "filename" name; a reply without them fetched
// nothing and is a failure ("Invalid return type").
e_nd_libret FetchNamedInReply(quovelfs& owner, const web::json::value& data, const std::string& localFolder,
                              const quovelfs::Progress& progress, void* user);
}
