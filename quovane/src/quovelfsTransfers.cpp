// The file store's transfers: multipart upload, download by id, and the fetch into a local file.

#include "quovane/quovelfs.h"

#include "quovane/src/QuovelDownload.h"
#include "quovane/src/QuovelRequest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

using web::json::value;

namespace
{
const char* const NO_TOKEN = "Customer Token not valid";
const std::string BOUNDARY = "------------------------Varkel";
const std::string CRLF = "\r\n";

std::string UploadName(const std::string& path)
{
    size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
}

int quovelfs::WriteFile(std::ostream& destination, std::string localPath)
{
    std::ifstream file(localPath, std::ios::binary);
    if (!file.is_open())
        return 6;
    // Copied byte by byte: streaming an empty file buffer would put the destination in its fail state.
    std::copy(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(),
              std::ostreambuf_iterator<char>(destination));
    return 0;
}

e_nd_libret quovelfs::upload(std::string localPath, unsigned folderId, unsigned& newFileId, bool overwrite,
                             Progress progress, void* user)
{
    return quovane::Guarded(
        *this,
        [&]
        {
            const QuovelSettings settings = quovane::CurrentSettings();
            QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "End point %s\n", settings.serviceAddress.c_str());
            auto client = quovane::MakeClient(quovane::ServiceAddress(settings), settings);
            web::http::http_request request(web::http::methods::POST);
            const auto config = QuovelConfigPtr();
            if (!config || config->CreateTokenValue(request.headers()) == 1)
            {
                SetLastError(NO_TOKEN);
                return ND_LIBRET_NO_CUSTOMER_TOKEN;
            }
            const std::string fileName = UploadName(localPath);
            request.set_request_uri(web::uri("fs/uploadFile"));
            value json;
            json["id_folder"] = value::number(folderId);
            json["file_name"] = value::string(fileName);
            json["overwrite"] = value::boolean(overwrite);
            request.headers().add("Accept", "application/json");

            std::ostringstream body;
            body << "--" << BOUNDARY << CRLF << "Content-Disposition: form-data; name=\"json\"; filename=\"json.txt\""
                 << CRLF << "Content-Type: text/plain" << CRLF << CRLF << json.serialize() << CRLF << CRLF;
            body << "--" << BOUNDARY << CRLF << "Content-Disposition: form-data; name=\"file-data\"; filename=\""
                 << fileName << "\"" << CRLF << "Content-Type: application/octet-stream" << CRLF << CRLF;
            WriteFile(body, localPath); // an unreadable file goes out as an empty part
            body << CRLF << "--" << BOUNDARY << "--" << CRLF;
            const std::string bytes = body.str();
            request.set_body(std::vector<unsigned char>(bytes.begin(), bytes.end()));
            request.headers().set_content_type("multipart/form-data; boundary=" + BOUNDARY);

            QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Uri : %s\n", client.base_uri().to_string().c_str());
            if (progress)
            {
                request.set_progress_handler(
                    [progress, user](web::http::message_direction::direction direction, utility::size64_t count)
                    {
                        if (direction == web::http::message_direction::upload)
                            progress(user, static_cast<int>(static_cast<uint32_t>(count)));
                    });
            }
            const web::http::http_response response = client.request(request).get();
            std::string errorText;
            value data;
            const int code = responseEvaluation(response, errorText, data);
            if (code != 0)
            {
                SetLastError("%s", errorText.c_str());
                return static_cast<e_nd_libret>(code);
            }
            if (data.has_field("id_file"))
                newFileId = static_cast<unsigned>(data.at("id_file").as_integer());
            return ND_LIBRET_OK;
        });
}

e_nd_libret quovelfs::download(unsigned fileId, std::string localFolder, Progress progress, void* user)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "fs/downloadFile",
        [&]
        {
            value body;
            body["id"] = value::number(fileId);
            return body;
        },
        [&](const value& data) { return quovane::FetchNamedInReply(*this, data, localFolder, progress, user); });
}

e_nd_libret quovelfs::DownloadManagement(std::string localFolder, std::string fileName, std::string urlPath,
                                         Progress progress, void* user)
{
    return quovane::Guarded(*this,
                            [&] { return quovane::Fetch(*this, localFolder, fileName, urlPath, progress, user); });
}
