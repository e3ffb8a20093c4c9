// Installation and user session, and the user's rights.

#include "quovane/Quovel.h"

#include "quovane/src/QuovelRequest.h"

using web::json::value;

namespace
{
const char* const NO_CUSTOMER_SESSION = "Error: customer unauthenticated";

// The session calls: no "End point" line, the body before the token headers, no token headers at
// all for the installation login, and the service's refusal reported as refusedCode.
e_nd_libret SessionRequest(Quovel& owner, bool withTokens, e_nd_libret refusedCode, const std::string& endpoint,
                           const std::function<value()>& makeBody, const std::function<e_nd_libret(const value&)>& onOk)
{
    return quovane::Guarded(owner,
                            [&]
                            {
                                const QuovelSettings settings = quovane::CurrentSettings();
                                auto client = quovane::MakeClient(quovane::ServiceAddress(settings), settings);
                                web::http::http_request request(web::http::methods::POST);
                                const value body = makeBody();
                                if (withTokens)
                                {
                                    const auto config = QuovelConfigPtr();
                                    if (!config || config->CreateTokenValue(request.headers()) == 1)
                                    {
                                        owner.SetLastError(NO_CUSTOMER_SESSION);
                                        return ND_LIBRET_NO_CUSTOMER_TOKEN;
                                    }
                                }
                                const quovane::Reply reply = quovane::PostJson(client, request, endpoint, body);
                                if (reply.code != 0)
                                {
                                    owner.SetLastError("%s", reply.errorText.c_str());
                                    return reply.code == ND_LIBRET_SERVER_ERROR ? refusedCode
                                                                                : static_cast<e_nd_libret>(reply.code);
                                }
                                return onOk(reply.data);
                            });
}

std::shared_ptr<QuovelConfig> SessionStore()
{
    auto config = QuovelConfigPtr();
    if (!config)
        throw std::runtime_error("No cloud session store");
    return config;
}
}

e_nd_libret Quovel::Init(const std::string& sceneryName, const std::string& password)
{
    // Scenery name and password are deployment settings: empty ones are never sent.
    if (sceneryName.empty() || password.empty())
    {
        SetLastError("%s", "Error: scenery not configured\n");
        return ND_LIBRET_SCENERY_REFUSED;
    }
    return SessionRequest(
        *this, false, ND_LIBRET_SCENERY_REFUSED, "loginScenery",
        [&]
        {
            value body;
            body["scenery"] = value::string(sceneryName);
            body["password"] = value::string(password);
            return body;
        },
        [&](const value& data)
        {
            const std::string token = data.at("token").as_string();
            const bool hasId = data.has_field("id") && data.at("id").is_integer();
            const uint32_t id = hasId ? data.at("id").as_number().to_uint32() : 0;
            SessionStore()->SetCustomer(token, hasId, id);
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::UserLogin(const std::string& userName, const std::string& password, TokenData& token)
{
    return SessionRequest(
        *this, true, ND_LIBRET_USER_REFUSED, "morvath/loginUser",
        [&]
        {
            value body;
            body["username"] = value::string(userName);
            body["password"] = value::string(password);
            return body;
        },
        [&](const value& data)
        {
            // Every member is read before anything is stored: a reply that fails part way leaves
            // the session and the caller's record as they were.
            const std::string userToken = data.at("token").as_string();
            TokenData received;
            received.refresh_token = data.at("refresh_token").as_string();
            received.refresh_token_start = data.at("refresh_token_start").as_string();
            received.refresh_token_end = data.at("refresh_token_end").as_string();
            const std::string pubkey = data.at("pubkey").as_string();
            SessionStore()->SetUser(userToken, pubkey);
            token = received;
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::LoginRefreshToken(std::string refreshToken)
{
    return SessionRequest(
        *this, true, ND_LIBRET_USER_REFUSED, "refreshToken",
        [&]
        {
            const auto config = QuovelConfigPtr();
            value body;
            body["refresh_token"] = value::string(refreshToken);
            body["scen_id"] = value::number(config ? config->Snapshot().scen_id : 0u);
            return body;
        },
        [&](const value& data)
        {
            const std::string userToken = data.at("token").as_string();
            const std::string pubkey = data.at("pubkey").as_string();
            SessionStore()->SetUser(userToken, pubkey);
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::Logout()
{
    return SessionRequest(
        *this, true, ND_LIBRET_USER_REFUSED, "logOut", [] { return value(); },
        [&](const value&)
        {
            SessionStore()->Clear();
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::GetUserRight(const std::string& right, bool& granted)
{
    granted = false;
    return quovane::DataRequest(
        *this, "Customer Token not valid\n", "getUserRight",
        [&]
        {
            value body;
            body["right"] = value::string(right);
            return body;
        },
        [&](const value& data)
        {
            if (data.is_boolean())
                granted = data.as_bool();
            else if (data.is_number())
                granted = data.as_number().to_int32() > 0;
            else if (data.is_string())
                granted = std::stoi(data.as_string()) > 0;
            else
                QuovelLog().LogPrint(QuovelLogs::LEVEL_ERROR, "getUserRight return invalid data format\n");
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::UserHasTelemetry(bool& granted)
{
    return GetUserRight("UR_TELEMETRY", granted);
}
