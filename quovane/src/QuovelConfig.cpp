#include "quovane/src/QuovelConfig.h"

#include <cstdio>

using web::json::value;

namespace
{
std::mutex g_Config_Mutex;
std::shared_ptr<QuovelConfig> Quovel_Config_Ptr;

value MinMax(double min, double max)
{
    value range;
    range["min"] = value::number(min);
    range["max"] = value::number(max);
    return range;
}

// Element n of "warningRanges" holds the ranges of severity n; the writer fills the gaps with null.
void SetWarningRanges(value& json, const std::map<int, std::vector<value>>& bySeverity)
{
    if (bySeverity.empty())
        return;
    value array = value::array();
    for (const auto& [severity, ranges] : bySeverity)
        array[static_cast<size_t>(severity)] = value::array(ranges);
    json["warningRanges"] = array;
}

std::string FirmwareText(const quovelsubj::fwVersion& version)
{
    char text[64] = {};
    std::snprintf(text, sizeof(text), "%s%02d.%02d.%02d", version.Tag().c_str(), version.Major(), version.Minor(),
                  version.Maintenance());
    return std::string(text).substr(0, 18);
}
}

std::shared_ptr<QuovelConfig> QuovelConfigPtr()
{
    std::lock_guard<std::mutex> lock(g_Config_Mutex);
    return Quovel_Config_Ptr;
}

void SetQuovelConfigPtr(std::shared_ptr<QuovelConfig> config)
{
    std::lock_guard<std::mutex> lock(g_Config_Mutex);
    Quovel_Config_Ptr = std::move(config);
}

void QuovelConfig::Clear()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Session.userToken.clear();
    _Session.customerToken.clear();
    _Session.scen_id = 0;
}

int QuovelConfig::CreateTokenValue(web::http::http_headers& headers) const
{
    const Session session = Snapshot();
    if (session.customerToken.empty())
        return 1;
    headers.add("customerToken", session.customerToken);
    headers.add("userToken", session.userToken);
    return 0;
}

QuovelConfig::Session QuovelConfig::Snapshot() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Session;
}

void QuovelConfig::SetCustomer(const std::string& token, bool hasId, uint32_t id)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Session.customerToken = token;
    if (hasId)
        _Session.scen_id = id;
}

void QuovelConfig::SetUser(const std::string& token, const std::string& pubkey)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Session.userToken = token;
    _Session.pubkey = pubkey;
}

value QuovelConfig::CreateJsonSendValue(const std::string& deviceUid, const quovelsubj::Value& v) const
{
    value json;
    json["devUID"] = value::string(deviceUid);
    json["inVal"] = value::string(v.GetInVal());
    json["outVal"] = value::string(v.GetOutVal());
    json["uID"] = value::string(v.GetUid());
    json["UTCtimeStamp"] = value::string(v.GetUTCtimeStamp());
    return json;
}

value QuovelConfig::CreateJsonSendTelemetryValue(const std::string& deviceUid,
                                                 const quovelsubj::TelemetryValue& v) const
{
    value json;
    json["devUID"] = value::string(deviceUid);
    json["uID"] = value::string(v.GetUid());
    json["val"] = value::number(v.GetVal());
    json["timeElapsed"] = value::number(v.GetTimeElapsed());
    json["UTCtimeStamp"] = value::string(v.GetUTCtimeStamp());
    return json;
}

value QuovelConfig::CreateJsonDevicesStatusChanged(const std::string& deviceUid, const DEVICE_STATUS& status) const
{
    value json;
    json["devUID"] = value::string(deviceUid);
    json["status"] = value::number(static_cast<int32_t>(status));
    return json;
}

value QuovelConfig::CreateParameterJson(const quovelsubj::Parameter* p) const
{
    using namespace quovelsubj;
    value json;
    json["description"] = value::string(p->Label());
    std::map<int, std::vector<value>> warnings;
    if (p->Type() == 1)
    {
        const auto* linear = static_cast<const linearBase*>(p);
        if (!linear->Udm().empty())
            json["udm"] = value::string(linear->Udm());
        if (!(linear->Range().first == 0.0 && linear->Range().second == 0.0))
            json["range"] = MinMax(linear->Range().first, linear->Range().second);
        if (p->Group() == 1)
        {
            for (const auto& [range, severity] : static_cast<const linearParameter*>(p)->WarningRanges())
                warnings[severity].push_back(MinMax(range.first, range.second));
            SetWarningRanges(json, warnings);
        }
        if (!linear->Formula().empty())
        {
            std::vector<value> formulas;
            for (const auto& [range, formula] : linear->Formula())
            {
                value item = MinMax(range.first, range.second);
                item["coefficient"] = value::number(formula.Multiplier());
                item["offset"] = value::number(formula.Offset());
                item["precision"] = value::number(static_cast<uint32_t>(formula.Precision()));
                formulas.push_back(item);
            }
            json["formulaRanges"] = value::array(formulas);
        }
        json["type"] = value::number(p->ApplyFormula() ? 1 : 5);
    }
    else
    {
        const auto* textable = static_cast<const textableParameter*>(p);
        const stateParameter* state =
            (p->Type() == 2 && p->Group() == 2) ? static_cast<const stateParameter*>(p) : nullptr;
        const alarmParameter* alarm = p->Type() == 3 ? static_cast<const alarmParameter*>(p) : nullptr;
        std::vector<value> formulas;
        double min = 0.0;
        double max = 0.0;
        for (const auto& [range, text] : textable->StateMap())
        {
            value item = MinMax(range.first, range.second);
            item["text"] = value::string(text);
            formulas.push_back(item);
            if (formulas.size() == 1)
            {
                min = range.first;
                max = range.second;
            }
            else
            {
                min = std::min(min, range.first);
                max = std::max(max, range.second);
            }
            if (state != nullptr)
            {
                const auto found = state->WarningRanges().find(text);
                if (found != state->WarningRanges().end())
                    warnings[found->second].push_back(MinMax(range.first, range.second));
            }
            if (alarm != nullptr && !alarm->Alarm().first.empty() && alarm->Alarm().first == text)
                warnings[alarm->Alarm().second].push_back(MinMax(range.first, range.second));
        }
        SetWarningRanges(json, warnings);
        if (!formulas.empty())
        {
            json["formulaRanges"] = value::array(formulas);
            json["range"] = MinMax(min, max);
        }
        json["type"] = value::number(p->ApplyFormula() ? 3 : 6);
    }
    json["active"] = value::boolean(p->Active());
    json["group"] = value::number(p->Group());
    json["favourite"] = value::boolean(p->Favourite());
    json["notify"] = value::boolean(p->Notify());
    json["unique_identifier"] = value::string(p->Uid());
    json["containerFormat"] = value::string("string");
    json["extractionMethod"] = value::string("regex");
    return json;
}

value QuovelConfig::CreateTelemetryParameterJson(const quovelsubj::TelemetryParameter* p) const
{
    value json;
    json["description"] = value::string(p->Label());
    json["group"] = value::number(p->Group());
    json["uid"] = value::string(p->Uid());
    if (p->Group() == 1)
    {
        // Group 1 is always the numeric kind.
        const auto* numeric = static_cast<const quovelsubj::numericTelemetryParameter*>(p);
        if (!numeric->Udm().empty())
            json["udm"] = value::string(numeric->Udm());
    }
    return json;
}

value QuovelConfig::CustomData(const quovelsubj::Device& device) const
{
    value custom;
    if (device.ProductId() != quovelsubj::UNSET_ID)
        custom["product_id"] = value::number(device.ProductId());
    if (device.BrandId() != quovelsubj::UNSET_ID)
        custom["brand_id"] = value::number(device.BrandId());
    if (!device.Brand().empty())
        custom["brand_description"] = value::string(device.Brand());
    if (!device.Product().empty())
        custom["product_description"] = value::string(device.Product());
    if (!device.FwVersion().empty())
        custom["fw_ver"] = value::string(FirmwareText(device.FwVersion()));
    return custom;
}

namespace
{
void AddParameterLists(const QuovelConfig& config, const quovelsubj::Device& device, value& json)
{
    std::vector<value> parameters;
    for (const quovelsubj::Parameter* p : device.Parameters())
        parameters.push_back(config.CreateParameterJson(p));
    std::vector<value> telemetry;
    for (const quovelsubj::TelemetryParameter* t : device.TelemetryParameters())
        telemetry.push_back(config.CreateTelemetryParameterJson(t));
    json["parameters"] = value::array(parameters);
    json["telemetryParameters"] = value::array(telemetry);
}
}

value QuovelConfig::CreateJsonInitDevice(const quovelsubj::Device& device) const
{
    value json;
    json["description"] = value::string(device.Label());
    json["active"] = value::boolean(true);
    json["protocol"] = value::string("API");
    value protocol;
    protocol["unique_identifier"] = value::string(device.Uid());
    protocol["timeout"] = value::number(device.Timeout());
    json["protocol_data"] = protocol;
    const value custom = CustomData(device);
    if (!custom.is_null())
        json["custom_data"] = custom;
    AddParameterLists(*this, device, json);
    return json;
}

value QuovelConfig::CreateJsonEditDevice(const quovelsubj::Device& device) const
{
    value json;
    json["description"] = value::string(device.Label());
    json["uid"] = value::string(device.Uid());
    value protocol;
    protocol["timeout"] = value::number(device.Timeout());
    json["protocol_data"] = protocol;
    const value custom = CustomData(device);
    if (!custom.is_null())
        json["custom_data"] = custom;
    AddParameterLists(*this, device, json);
    return json;
}

value QuovelConfig::CreateJsonMoveDevice(const quovelsubj::Device& device) const
{
    value json;
    json["uid"] = value::string(device.Uid());
    return json;
}

value QuovelConfig::CreateJsonInitSite(const quovelsubj::Site& site) const
{
    value json;
    json["name"] = value::string(site.Name());
    const std::pair<const char*, const std::string*> texts[] = {{"description", &site.Description()},
                                                                {"country", &site.Country()},
                                                                {"city", &site.City()},
                                                                {"address", &site.Address()},
                                                                {"state", &site.State()}};
    for (const auto& [key, text] : texts)
    {
        if (!text->empty())
            json[key] = value::string(*text);
    }
    if (site.Latitude() != 0.0)
        json["latitude"] = value::number(site.Latitude());
    if (site.Longitude() != 0.0)
        json["longitude"] = value::number(site.Longitude());
    json["type"] = value::string("ST_VARKELNET");
    if (!site.CoreInfo().empty())
    {
        value custom;
        custom["core_info"] = value::string(site.CoreInfo());
        json["custom_data"] = custom;
    }
    return json;
}

value QuovelConfig::CreateJsonMoveSite(const quovelsubj::Site& site) const
{
    value json;
    if (site.ID() != 0)
        json["id"] = value::number(site.ID());
    else
        json["name"] = value::string(site.Name());
    return json;
}

value QuovelConfig::CreateJsonInitArea(const quovelsubj::Area& area) const
{
    value json;
    json["name"] = value::string(area.Name());
    if (!area.Description().empty())
        json["description"] = value::string(area.Description());
    return json;
}
