// The file store: last error and catalogue (list, make folder, remove, move).

#include "quovane/quovelfs.h"

#include "quovane/src/QuovelErrorCapture.h"
#include "quovane/src/QuovelRequest.h"

using web::json::value;

namespace
{
const char* const NO_TOKEN = "Customer Token not valid";

e_nd_libret ReturnOk(const value&)
{
    return ND_LIBRET_OK;
}
}

quovelfs::quovelfs() = default;

std::string quovelfs::getLastError()
{
    std::lock_guard<std::mutex> lock(_Error_Mutex);
    return lastError;
}

e_nd_libret quovelfs::CallWithLastError(const std::function<e_nd_libret()>& call, std::string& error)
{
    return quovane::CallCapturing(this, call, error);
}

void quovelfs::StoreLastError(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(_Error_Mutex);
        lastError = text;
    }
    QuovelLog().LogPrint(QuovelLogs::LEVEL_ERROR, "Error: %s\n", text.c_str());
    quovane::CaptureError(this, text);
}

e_nd_libret quovelfs::ls(int folderId, std::vector<LsData>& entries)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "fs/ls",
        [&]
        {
            value body;
            body["id_folder"] = value::number(folderId);
            return body;
        },
        [&](const value& data)
        {
            if (!data.is_array())
                return ND_LIBRET_OK;
            for (const value& element : data.as_array())
            {
                LsData entry;
                if (element.has_field("name"))
                    entry.name = element.at("name").as_string();
                if (element.has_field("type"))
                {
                    const std::string type = element.at("type").as_string();
                    entry.type = type == "folder" ? TYPE_FOLDER : type == "file" ? TYPE_FILE : 0;
                }
                if (element.has_field("rights"))
                {
                    const std::string rights = element.at("rights").as_string();
                    if (rights.find('r') != std::string::npos)
                        entry.rights |= RIGHT_READ;
                    if (rights.find('w') != std::string::npos)
                        entry.rights |= RIGHT_WRITE;
                }
                if (element.has_field("size"))
                    entry.size = element.at("size").as_integer();
                if (element.has_field("id"))
                    entry.id = element.at("id").as_integer();
                if (element.has_field("datetime"))
                    entry.datetime = element.at("datetime").as_integer();
                entries.push_back(entry);
            }
            return ND_LIBRET_OK;
        });
}

e_nd_libret quovelfs::mkdir(std::string name, int parentId, int& newId)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "fs/createFolder",
        [&]
        {
            value body;
            body["name"] = value::string(name);
            body["id_parent_folder"] = value::number(parentId);
            return body;
        },
        [&](const value& data)
        {
            // A folder whose id did not come back cannot be used: a failure, not a success.
            if (!data.is_integer())
            {
                SetLastError("%s", "Invalid return type");
                return ND_LIBRET_CONNECTION_ERROR;
            }
            newId = data.as_integer();
            return ND_LIBRET_OK;
        });
}

e_nd_libret quovelfs::rm(int id, int type)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, (type & TYPE_FOLDER) ? "fs/deleteFolder" : "fs/deleteFile",
        [&]
        {
            value body;
            body["id"] = value::number(id);
            return body;
        },
        ReturnOk);
}

e_nd_libret quovelfs::mv(int id, int type, int destinationId, std::string newName, bool overwrite)
{
    const bool folder = (type & TYPE_FOLDER) != 0;
    return quovane::DataRequest(
        *this, NO_TOKEN, folder ? "fs/moveFolder" : "fs/moveFile",
        [&]
        {
            value body;
            body["id"] = value::number(id);
            if (!newName.empty())
                body["name"] = value::string(newName);
            if (destinationId > 0)
                body[folder ? "id_parent_folder" : "id_containing_folder"] = value::number(destinationId);
            if (!folder)
                body["overwrite"] = value::boolean(overwrite);
            return body;
        },
        ReturnOk);
}

e_nd_libret quovelfs::mv(int id, int type, int destinationId, bool overwrite)
{
    return mv(id, type, destinationId, std::string(), overwrite);
}

e_nd_libret quovelfs::mv(int id, int type, std::string newName, bool overwrite)
{
    return mv(id, type, 0, std::move(newName), overwrite);
}
