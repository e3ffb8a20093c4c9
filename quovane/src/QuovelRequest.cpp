#include "quovane/src/QuovelRequest.h"

#include "quovane/src/QuovelUtils.h"

#include <chrono>
#include <mutex>
#include <strings.h>
#include <unistd.h>

using web::json::value;

namespace
{
const char* const MASK = "********";

std::mutex g_Settings_Mutex;
QuovelSettings g_Settings;

bool IsSecretMember(const std::string& name)
{
    return name == "password" || name == "token" || name == "refresh_token";
}

bool IsTokenHeader(const std::string& name)
{
    return strcasecmp(name.c_str(), "customerToken") == 0 || strcasecmp(name.c_str(), "userToken") == 0;
}

std::string ReplyText(const web::http::http_response& reply)
{
    std::string text = "HTTP/1.1 " + std::to_string(reply.status_code()) + " " + reply.reason_phrase() + "\r\n";
    for (const auto& [name, content] : reply.headers())
        text += name + ": " + content + "\r\n";
    text += "\r\n";
    try
    {
        text += reply.extract_string(true).get();
    }
    catch (const std::exception&)
    {
    }
    return text;
}

web::uri CheckedHttps(const std::string& address, const char* what)
{
    const web::uri uri(address);
    if (uri.scheme() != "https" || uri.host().empty())
        throw std::runtime_error(std::string(what) + " must be https");
    return uri;
}
}

namespace quovane
{
QuovelSettings CurrentSettings()
{
    std::lock_guard<std::mutex> lock(g_Settings_Mutex);
    return g_Settings;
}

void StoreSettings(const QuovelSettings& settings)
{
    std::lock_guard<std::mutex> lock(g_Settings_Mutex);
    g_Settings = settings;
}

std::string ServiceAddress(const QuovelSettings& settings)
{
    if (settings.serviceAddress.empty())
        throw std::runtime_error("Cloud service address not configured");
    CheckedHttps(settings.serviceAddress, "Cloud service address");
    return settings.serviceAddress;
}

std::string DownloadAddress(const QuovelSettings& settings)
{
    if (!settings.downloadAddress.empty())
    {
        CheckedHttps(settings.downloadAddress, "Cloud download address");
        std::string address = settings.downloadAddress;
        while (!address.empty() && address.back() == '/')
            address.pop_back();
        return address;
    }
    const web::uri service = CheckedHttps(ServiceAddress(settings), "Cloud service address");
    std::string address = service.scheme() + "://" + service.host();
    if (service.port() > 0)
        address += ":" + std::to_string(service.port());
    return address;
}

web::http::client::http_client MakeClient(const std::string& address, const QuovelSettings& settings)
{
    web::http::client::http_client_config config;
    config.set_timeout(std::chrono::milliseconds(settings.timeoutMs));
    config.set_validate_certificates(true);
    if (!settings.trustedCaFile.empty())
    {
        if (access(settings.trustedCaFile.c_str(), R_OK) != 0)
            throw std::runtime_error("Trusted CA file not readable");
        const std::string caFile = settings.trustedCaFile;
        config.set_ssl_context_callback(
            [caFile](boost::asio::ssl::context& context)
            {
                boost::system::error_code error;
                context.load_verify_file(caFile, error);
            });
    }
    return web::http::client::http_client(web::uri(address), config);
}

value MaskedJson(const value& json)
{
    if (json.is_array())
    {
        value copy = value::array(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            copy[i] = MaskedJson(json.at(i));
        return copy;
    }
    if (!json.is_object())
        return json;
    value copy = value::object();
    for (const auto& [name, member] : json.as_object())
        copy[name] = IsSecretMember(name) ? value::string(MASK) : MaskedJson(member);
    return copy;
}

std::string RequestText(const web::http::http_request& request, const std::string& uri, const std::string& body)
{
    std::string text = request.method() + " " + uri + " HTTP/1.1\r\n";
    for (const auto& [name, content] : request.headers())
        text += name + ": " + (IsTokenHeader(name) ? std::string(MASK) : content) + "\r\n";
    return text + "\r\n" + body;
}

Reply PostJson(web::http::client::http_client& client, web::http::http_request& request, const std::string& endpoint,
               const value& body)
{
    request.set_request_uri(web::uri(endpoint));
    request.headers().add("Accept", "application/json");
    request.set_body(body.serialize(), "application/json");
    const std::string base = client.base_uri().to_string();
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Uri : %s\n", base.c_str());
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Req : %s\n",
                         RequestText(request, base + "/" + endpoint, MaskedJson(body).serialize()).c_str());
    const web::http::http_response response = client.request(request).get();
    Reply reply;
    reply.code = responseEvaluation(response, reply.errorText, reply.data);
    return reply;
}

int32_t IntegerOrText(const value& json)
{
    if (json.is_number())
        return json.as_number().to_int32();
    return std::stoi(json.as_string());
}

std::string UidText(const value& json)
{
    if (json.is_number())
        return json.serialize();
    return json.as_string();
}
}

int responseEvaluation(const web::http::http_response& reply, std::string& errorText, value& data)
{
    if (reply.status_code() != web::http::status_codes::OK)
    {
        errorText =
            string_format("Error code: [%d] - %s", static_cast<int>(reply.status_code()), ReplyText(reply).c_str());
        return ND_LIBRET_CONNECTION_ERROR;
    }
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Type data : %s\n", reply.headers().content_type().c_str());
    const value json = reply.extract_json().get();
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Size json : %d\n", static_cast<int>(json.size()));
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Response : %s\n", quovane::MaskedJson(json).serialize().c_str());
    if (!json.has_field("ret"))
    {
        errorText = string_format("connection error %d", static_cast<int>(reply.status_code()));
        return ND_LIBRET_CONNECTION_ERROR;
    }
    const value& ret = json.at("ret");
    if (ret.is_string() && ret.as_string() == "OK")
    {
        if (json.has_field("data"))
            data = json.at("data");
        return ND_LIBRET_OK;
    }
    errorText = string_format("Error: %s\n", json.at("msg").as_string().c_str());
    return ND_LIBRET_SERVER_ERROR;
}
