// Areas (the service's contexts) and sites: look-up by name, creation, moves and edits.

#include "quovane/Quovel.h"

#include "quovane/src/QuovelRequest.h"
#include "quovane/src/QuovelUtils.h"

using web::json::value;

namespace
{
const char* const NO_TOKEN_NL = "Customer Token not valid\n";

value NameBody(const std::string& name)
{
    value body;
    body["name"] = value::string(name);
    return body;
}

bool IsRecord(const value& data)
{
    return data.is_object() && data.has_field("name") && data.has_field("id");
}

double Coordinate(const value& json)
{
    return json.is_number() ? json.as_double() : localized_stod(json.as_string(), ".");
}

// Writes the new ids by position; refuses (and writes none) when the service answered another count.
template <typename Record>
e_nd_libret StoreNewIds(Quovel& owner, const value& data, std::vector<Record>& records)
{
    const web::json::array& ids = data.as_array();
    if (ids.size() != records.size())
    {
        owner.SetLastError("Error: %u ids returned for %u records\n", static_cast<unsigned>(ids.size()),
                           static_cast<unsigned>(records.size()));
        return ND_LIBRET_SERVER_ERROR;
    }
    for (size_t i = 0; i < ids.size(); ++i)
        records[i].setID(static_cast<uint32_t>(ids.at(i).as_number().to_int32()));
    return ND_LIBRET_OK;
}
}

e_nd_libret Quovel::GetSiteByName(const std::string& name, quovelsubj::Site& site)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "getSiteBy", [&] { return NameBody(name); },
        [&](const value& data)
        {
            if (!IsRecord(data))
                return ND_LIBRET_SERVER_ERROR;
            site = quovelsubj::Site(data.at("name").as_string(), "");
            site.setID(static_cast<uint32_t>(quovane::IntegerOrText(data.at("id"))));
            using Setter = void (quovelsubj::Site::*)(const std::string&);
            const std::pair<const char*, Setter> texts[] = {{"description", &quovelsubj::Site::setDescription},
                                                            {"country", &quovelsubj::Site::setCountry},
                                                            {"city", &quovelsubj::Site::setCity},
                                                            {"address", &quovelsubj::Site::setAddress},
                                                            {"state", &quovelsubj::Site::setState}};
            for (const auto& [key, setter] : texts)
            {
                if (data.has_field(key))
                    (site.*setter)(data.at(key).as_string());
            }
            if (data.has_field("longitude"))
                site.setLongitude(Coordinate(data.at("longitude")));
            if (data.has_field("latitude"))
                site.setLatitude(Coordinate(data.at("latitude")));
            if (data.has_field("core_info"))
                site.setCoreInfo(data.at("core_info").as_string());
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::GetAreaByName(const std::string& name, quovelsubj::Area& area)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "getContextBy", [&] { return NameBody(name); },
        [&](const value& data)
        {
            if (!IsRecord(data))
                return ND_LIBRET_SERVER_ERROR;
            area = quovelsubj::Area(data.at("name").as_string());
            area.setID(static_cast<uint32_t>(data.at("id").as_number().to_int32()));
            if (data.has_field("description"))
                area.setDescription(data.at("description").as_string());
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::initSites(const quovelsubj::Area& area, std::vector<quovelsubj::Site>& sites)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "initSites",
        [&]
        {
            const auto config = QuovelConfigPtr();
            return quovane::ValuesBody(sites,
                                       [&](const quovelsubj::Site& site)
                                       {
                                           value element = config->CreateJsonInitSite(site);
                                           element["id_context"] = value::number(area.ID());
                                           return element;
                                       });
        },
        [&](const value& data) { return StoreNewIds(*this, data, sites); });
}

e_nd_libret Quovel::initAreas(std::vector<quovelsubj::Area>& areas)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "initContexts",
        [&]
        {
            const auto config = QuovelConfigPtr();
            return quovane::ValuesBody(areas,
                                       [&](const quovelsubj::Area& area) { return config->CreateJsonInitArea(area); });
        },
        [&](const value& data) { return StoreNewIds(*this, data, areas); });
}

e_nd_libret Quovel::moveSites(const quovelsubj::Area& area, const std::vector<quovelsubj::Site>& sites)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "editSites",
        [&]
        {
            const auto config = QuovelConfigPtr();
            return quovane::ValuesBody(sites,
                                       [&](const quovelsubj::Site& site)
                                       {
                                           value element = config->CreateJsonMoveSite(site);
                                           element["id_area"] = value::number(area.ID());
                                           return element;
                                       });
        },
        [](const value&) { return ND_LIBRET_OK; });
}

e_nd_libret Quovel::editSites(const std::vector<quovelsubj::Site>& sites)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "editSites",
        [&]
        {
            const auto config = QuovelConfigPtr();
            return quovane::ValuesBody(sites,
                                       [&](const quovelsubj::Site& site)
                                       {
                                           value element = config->CreateJsonInitSite(site);
                                           if (site.ID() != 0)
                                               element["id"] = value::number(site.ID());
                                           return element;
                                       });
        },
        [](const value&) { return ND_LIBRET_OK; });
}

e_nd_libret Quovel::editAreas(const std::vector<quovelsubj::Area>& areas)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "eidtContexts",
        [&]
        {
            const auto config = QuovelConfigPtr();
            return quovane::ValuesBody(areas,
                                       [&](const quovelsubj::Area& area)
                                       {
                                           value element = config->CreateJsonInitArea(area);
                                           if (area.ID() != 0)
                                               element["id"] = value::number(area.ID());
                                           return element;
                                       });
        },
        [](const value&) { return ND_LIBRET_OK; });
}
