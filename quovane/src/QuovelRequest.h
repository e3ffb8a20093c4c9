#pragma once

// The request pipeline shared by Quovel and quovelfs: client set-up from the process settings,
// token headers, logging with secrets masked, sending and reply evaluation.

#include "quovane/QuovaneTypes.h"
#include "quovane/src/CppRest.h"
#include "quovane/src/QuovelConfig.h"
#include "quovane/src/QuovelLogs.h"

#include <functional>
#include <string>

// 0 for "ret" "OK" (data filled when the reply has it), 2 for no usable reply, 3 for a refusal;
// errorText tells why. A reply whose body is not JSON throws.
QUOVANE_API int responseEvaluation(const web::http::http_response& reply, std::string& errorText,
                                   web::json::value& data);

namespace quovane
{
QUOVANE_API QuovelSettings CurrentSettings();
QUOVANE_API void StoreSettings(const QuovelSettings& settings);

// The REST base address; throws std::runtime_error when it is not configured or not https.
QUOVANE_API std::string ServiceAddress(const QuovelSettings& settings);
// Where downloads come from: the setting, or the service address without its path.
QUOVANE_API std::string DownloadAddress(const QuovelSettings& settings);
QUOVANE_API web::http::client::http_client MakeClient(const std::string& address, const QuovelSettings& settings);

// A copy of the JSON with the values of "password", "token" and "refresh_token" hidden.
QUOVANE_API web::json::value MaskedJson(const web::json::value& json);
// Request line, headers (token values hidden) and body, for the "Req : %s" line.
QUOVANE_API std::string RequestText(const web::http::http_request& request, const std::string& uri,
                                    const std::string& body);

struct Reply
{
    int code = 0;
    std::string errorText;
    web::json::value data;
};

// POSTs the JSON body to the endpoint with "Accept: application/json" and the request's headers,
// logs it and evaluates the reply. Throws on transport and parse failures.
QUOVANE_API Reply PostJson(web::http::client::http_client& client, web::http::http_request& request,
                           const std::string& endpoint, const web::json::value& body);

// Runs a request; any exception becomes code 2 with its text as the owner's last error, so none
// leaves an exported method.
template <typename Owner>
e_nd_libret Guarded(Owner& owner, const std::function<e_nd_libret()>& run)
{
    try
    {
        return run();
    }
    catch (const std::exception& e)
    {
        owner.SetLastError("%s", e.what());
    }
    catch (...)
    {
        owner.SetLastError("%s", "Unknown error");
    }
    return ND_LIBRET_CONNECTION_ERROR;
}

// {"values": [one element per record]}.
template <typename Record, typename Make>
web::json::value ValuesBody(const std::vector<Record>& records, Make make)
{
    std::vector<web::json::value> elements;
    for (const Record& record : records)
        elements.push_back(make(record));
    web::json::value body;
    body["values"] = web::json::value::array(elements);
    return body;
}

// The common data request: token headers (noTokenText and code 1 without a customer token),
// body, send, evaluation (its text as last error on a non-zero code), then onOk with the data.
// No exception leaves it: any becomes code 2 with its text as last error.
template <typename Owner>
e_nd_libret DataRequest(Owner& owner, const char* noTokenText, const std::string& endpoint,
                        const std::function<web::json::value()>& makeBody,
                        const std::function<e_nd_libret(const web::json::value&)>& onOk)
{
    return Guarded(owner,
                   [&]
                   {
                       const QuovelSettings settings = CurrentSettings();
                       QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "End point %s\n",
                                            settings.serviceAddress.c_str());
                       auto client = MakeClient(ServiceAddress(settings), settings);
                       web::http::http_request request(web::http::methods::POST);
                       const auto config = QuovelConfigPtr();
                       if (!config || config->CreateTokenValue(request.headers()) == 1)
                       {
                           owner.SetLastError(noTokenText);
                           return ND_LIBRET_NO_CUSTOMER_TOKEN;
                       }
                       const Reply reply = PostJson(client, request, endpoint, makeBody());
                       if (reply.code != 0)
                       {
                           owner.SetLastError("%s", reply.errorText.c_str());
                           return static_cast<e_nd_libret>(reply.code);
                       }
                       return onOk(reply.data);
                   });
}

// Reads a JSON integer or a decimal text the way std::stoi does.
QUOVANE_API int32_t IntegerOrText(const web::json::value& json);
// The uid of a reply element: a number's JSON text, or the string.
QUOVANE_API std::string UidText(const web::json::value& json);
}
