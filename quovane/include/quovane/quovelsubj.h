#pragma once

// The records that the cloud client exchanges with its callers. Plain classes with inline members:
// this header is compiled into the cloud library and into the application alike, so both sides
// must be built with one compiler and one standard library.

#include <cstdint>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The records' classes are polymorphic and cross the library boundary: one visible type identity.
#pragma GCC visibility push(default)

// A device's on-line state as reported to the service.
enum DEVICE_STATUS : int
{
    DEVICE_STATUS_OFFLINE = 1,
    DEVICE_STATUS_ONLINE = 2
};

namespace quovelsubj
{
inline constexpr uint32_t UNSET_ID = 0xFFFFFFFFu;
inline constexpr uint32_t DEFAULT_DEVICE_TIMEOUT = 330;

// A group of sites (the service calls it a context).
class Area
{
public:
    explicit Area(const std::string& name) : _Name(name)
    {
        if (_Name.empty())
            throw std::invalid_argument("name is mandatory");
    }
    Area(const Area&) = default;
    Area& operator=(const Area&) = default;
    Area(Area&& other) : _Name(other._Name), _Description(other._Description), _Id(other._Id) { other.objectMoved(); }
    Area& operator=(Area&& other)
    {
        if (this != &other)
        {
            _Name = other._Name;
            _Description = other._Description;
            _Id = other._Id;
            other.objectMoved();
        }
        return *this;
    }

    const std::string& Name() const { return _Name; }
    const std::string& Description() const { return _Description; }
    uint32_t ID() const { return _Id; }

    void setID(uint32_t id) { _Id = id; }
    void setDescription(const std::string& description) { _Description = description; }

    void objectMoved()
    {
        _Name.clear();
        _Description.clear();
        _Id = 0;
    }

private:
    std::string _Name;
    std::string _Description;
    uint32_t _Id = 0;
};

// One installation site.
class Site
{
public:
    Site(const std::string& name, const std::string& coreInfo) : _Name(name), _Core_Info(coreInfo)
    {
        if (_Name.empty())
            throw std::invalid_argument("name is mandatory");
    }
    Site(const Site&) = default;
    Site& operator=(const Site&) = default;
    Site(Site&& other) : Site(static_cast<const Site&>(other)) { other.objectMoved(); }
    Site& operator=(Site&& other)
    {
        if (this != &other)
        {
            *this = static_cast<const Site&>(other);
            other.objectMoved();
        }
        return *this;
    }

    const std::string& Name() const { return _Name; }
    const std::string& Description() const { return _Description; }
    const std::string& Country() const { return _Country; }
    const std::string& City() const { return _City; }
    const std::string& Address() const { return _Address; }
    const std::string& State() const { return _State; }
    double Latitude() const { return _Latitude; }
    double Longitude() const { return _Longitude; }
    const std::string& CoreInfo() const { return _Core_Info; }
    uint32_t ID() const { return _Id; }

    void setID(uint32_t id) { _Id = id; }
    void setDescription(const std::string& text) { _Description = text; }
    void setCountry(const std::string& text) { _Country = text; }
    void setCity(const std::string& text) { _City = text; }
    void setAddress(const std::string& text) { _Address = text; }
    void setState(const std::string& text) { _State = text; }
    void setLatitude(double value) { _Latitude = value; }
    void setLongitude(double value) { _Longitude = value; }
    void setCoreInfo(const std::string& text) { _Core_Info = text; }

    void objectMoved()
    {
        _Name.clear();
        _Description.clear();
        _Country.clear();
        _City.clear();
        _Address.clear();
        _State.clear();
        _Latitude = 0.0;
        _Longitude = 0.0;
        _Core_Info.clear();
        _Id = 0;
    }

private:
    std::string _Name;
    std::string _Description;
    std::string _Country;
    std::string _City;
    std::string _Address;
    std::string _State;
    double _Latitude = 0.0;
    double _Longitude = 0.0;
    std::string _Core_Info;
    uint32_t _Id = 0;
};

// A firmware version: letters, then three numbers ("v1.2.3", "1.2.3").
class fwVersion
{
public:
    fwVersion() = default;
    explicit fwVersion(const std::string& text)
    {
        if (!fromString(text))
            throw std::invalid_argument("invalid std::string format");
    }
    fwVersion(const fwVersion&) = default;
    fwVersion& operator=(const fwVersion&) = default;

    uint8_t Major() const { return _Major; }
    uint8_t Minor() const { return _Minor; }
    uint8_t Maintenance() const { return _Maintenance; }
    const std::string& Tag() const { return _Tag; }

    bool empty() const { return _Major == 0 && _Minor == 0 && _Maintenance == 0 && _Tag.empty(); }

    void clear()
    {
        _Major = _Minor = _Maintenance = 0;
        _Tag.clear();
    }

    // Accepts exactly the texts of ^([a-zA-Z]*)(\d+)\.(\d+)\.(\d+)$, scanned once from left to
    // right (no backtracking). Each number keeps its low eight bits; a number beyond the signed
    // 32-bit range throws std::out_of_range and leaves the version unchanged.
    bool fromString(const std::string& text)
    {
        size_t pos = 0;
        while (pos < text.size() && IsLetter(text[pos]))
            ++pos;
        const std::string tag = text.substr(0, pos);
        std::string numbers[3];
        for (int i = 0; i < 3; ++i)
        {
            const size_t start = pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
                ++pos;
            if (pos == start)
                return false;
            numbers[i] = text.substr(start, pos - start);
            if (i < 2)
            {
                if (pos >= text.size() || text[pos] != '.')
                    return false;
                ++pos;
            }
        }
        if (pos != text.size())
            return false;
        const int major = std::stoi(numbers[0]);
        const int minor = std::stoi(numbers[1]);
        const int maintenance = std::stoi(numbers[2]);
        _Tag = tag;
        _Major = static_cast<uint8_t>(major);
        _Minor = static_cast<uint8_t>(minor);
        _Maintenance = static_cast<uint8_t>(maintenance);
        return true;
    }

private:
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    uint8_t _Major = 0;
    uint8_t _Minor = 0;
    uint8_t _Maintenance = 0;
    std::string _Tag;
};

// A range of values: first the minimum, then the maximum; ranges order by minimum, then maximum.
using ValueRange = std::pair<double, double>;

// The description of one device parameter. The class of an object always matches its type and
// group (see the kinds below); the body builders and the device copy rely on that pairing.
class Parameter
{
public:
    enum warningSeverity : int
    {
        SEVERITY_INFO = 0,
        SEVERITY_LOW = 1,
        SEVERITY_MEDIUM = 2,
        SEVERITY_HIGH = 3
    };

    virtual void clear()
    {
        _Uid.clear();
        _Label.clear();
        _Apply_Formula = false;
    }
    virtual ~Parameter() = default;

    const std::string& Uid() const { return _Uid; }
    const std::string& Label() const { return _Label; }
    int32_t Type() const { return _Type; }
    int32_t Group() const { return _Group; }
    bool ApplyFormula() const { return _Apply_Formula; }
    bool Active() const { return _Active; }
    bool Notify() const { return _Notify; }
    bool Favourite() const { return _Favourite; }

protected:
    Parameter(const std::string& uid, const std::string& label, int32_t type, int32_t group, bool applyFormula)
        : _Uid(uid), _Label(label), _Type(type), _Group(group), _Apply_Formula(applyFormula)
    {
        if (_Uid.empty())
            throw std::invalid_argument("uid is mandatory");
        if (_Label.empty())
            throw std::invalid_argument("label is mandatory");
        if (_Type < 1 || _Type > 3)
            throw std::invalid_argument("invalid type value provided");
    }
    Parameter(const Parameter&) = default;
    Parameter& operator=(const Parameter&) = default;

private:
    std::string _Uid;
    std::string _Label;
    int32_t _Type = 1;
    int32_t _Group = 1;
    bool _Apply_Formula = false;
    bool _Active = true;
    bool _Notify = true;
    bool _Favourite = false;
};

class linearFormula
{
public:
    linearFormula() = default;
    linearFormula(double multiplier, double offset, uint8_t precision)
        : _Multiplier(multiplier), _Offset(offset), _Precision(precision)
    {
    }
    double Multiplier() const { return _Multiplier; }
    double Offset() const { return _Offset; }
    uint8_t Precision() const { return _Precision; }

private:
    double _Multiplier = 1.0;
    double _Offset = 0.0;
    uint8_t _Precision = 0;
};

// A parameter of linear values (type 1).
class linearBase : public Parameter
{
public:
    using FormulaMap = std::map<ValueRange, linearFormula>;

    void clear() override
    {
        Parameter::clear();
        _Formula.clear();
        _Range = ValueRange(0.0, 0.0);
        _Udm.clear();
    }

    const FormulaMap& Formula() const { return _Formula; }
    const ValueRange& Range() const { return _Range; }
    const std::string& Udm() const { return _Udm; }

    // Filled by the application's own descriptions; no request writes them.
    FormulaMap& FormulaRef() { return _Formula; }
    void setRange(const ValueRange& range) { _Range = range; }

protected:
    linearBase(const std::string& uid, const std::string& label, int32_t group, bool applyFormula,
               const std::string& udm)
        : Parameter(uid, label, 1, group, applyFormula), _Udm(udm)
    {
    }
    linearBase(const linearBase&) = default;

private:
    FormulaMap _Formula;
    ValueRange _Range{0.0, 0.0};
    std::string _Udm;
};

// A linear value with warning ranges (group 1).
class linearParameter : public linearBase
{
public:
    using WarningMap = std::map<ValueRange, warningSeverity>;

    linearParameter(const std::string& uid, const std::string& label, bool applyFormula, const std::string& udm)
        : linearBase(uid, label, 1, applyFormula, udm)
    {
    }
    linearParameter(const linearParameter&) = default;

    void clear() override
    {
        linearBase::clear();
        _Warning_Ranges.clear();
    }

    const WarningMap& WarningRanges() const { return _Warning_Ranges; }
    WarningMap& WarningRangesRef() { return _Warning_Ranges; }

private:
    WarningMap _Warning_Ranges;
};

// A linear value shown for information only (group 4).
class linearInfo : public linearBase
{
public:
    linearInfo(const std::string& uid, const std::string& label, bool applyFormula, const std::string& udm)
        : linearBase(uid, label, 4, applyFormula, udm)
    {
    }
    linearInfo(const linearInfo&) = default;
};

// A parameter whose values read as state texts (types 2 and 3).
class textableParameter : public Parameter
{
public:
    using StateMapType = std::map<ValueRange, std::string>;

    void clear() override
    {
        Parameter::clear();
        _States.clear();
    }

    const StateMapType& StateMap() const { return _States; }

    bool addState(const ValueRange& range, const std::string& text) { return _States.emplace(range, text).second; }

protected:
    textableParameter(const std::string& uid, const std::string& label, int32_t type, int32_t group, bool applyFormula)
        : Parameter(uid, label, type, group, applyFormula)
    {
    }
    textableParameter(const textableParameter&) = default;

private:
    StateMapType _States;
};

// A state value with warning states (type 2, group 2).
class stateParameter : public textableParameter
{
public:
    using WarningMap = std::map<std::string, warningSeverity>;

    stateParameter(const std::string& uid, const std::string& label, bool applyFormula)
        : textableParameter(uid, label, 2, 2, applyFormula)
    {
    }
    stateParameter(const stateParameter&) = default;

    void clear() override
    {
        textableParameter::clear();
        _Warning_States.clear();
    }

    const WarningMap& WarningRanges() const { return _Warning_States; }
    WarningMap& WarningRangesRef() { return _Warning_States; }

private:
    WarningMap _Warning_States;
};

// A state value shown for information only (type 2, group 4).
class stateInfo : public textableParameter
{
public:
    stateInfo(const std::string& uid, const std::string& label, bool applyFormula)
        : textableParameter(uid, label, 2, 4, applyFormula)
    {
    }
    stateInfo(const stateInfo&) = default;
};

// An alarm (type 3, group 3): one of its states is the alarm, with a severity.
class alarmParameter : public textableParameter
{
public:
    enum alarmSeverity : int
    {
        ALARM_SEVERITY_NONE = 4,
        ALARM_SEVERITY_ERROR = 5,
        ALARM_SEVERITY_WARNING = 6
    };
    using AlarmType = std::pair<std::string, alarmSeverity>;

    alarmParameter(const std::string& uid, const std::string& label, bool applyFormula)
        : textableParameter(uid, label, 3, 3, applyFormula)
    {
    }
    alarmParameter(const alarmParameter&) = default;

    void clear() override
    {
        textableParameter::clear();
        _Alarm = AlarmType("", ALARM_SEVERITY_NONE);
    }

    const AlarmType& Alarm() const { return _Alarm; }

    bool setAlarm(const std::string& text, alarmSeverity severity)
    {
        for (const auto& state : StateMap())
        {
            if (state.second == text)
            {
                _Alarm = AlarmType(text, severity);
                return true;
            }
        }
        return false;
    }

private:
    AlarmType _Alarm{"", ALARM_SEVERITY_NONE};
};

// The description of one telemetry channel of a device.
class TelemetryParameter
{
public:
    TelemetryParameter(const std::string& uid, const std::string& label, int32_t group)
        : _Uid(uid), _Label(label), _Group(group)
    {
        if (_Uid.empty())
            throw std::invalid_argument("uid is mandatory");
        if (_Label.empty())
            throw std::invalid_argument("label is mandatory");
    }
    TelemetryParameter(const TelemetryParameter&) = default;
    virtual void clear()
    {
        _Uid.clear();
        _Label.clear();
    }
    virtual ~TelemetryParameter() = default;

    const std::string& Uid() const { return _Uid; }
    const std::string& Label() const { return _Label; }
    int32_t Group() const { return _Group; }

private:
    std::string _Uid;
    std::string _Label;
    int32_t _Group = 1;
};

class numericTelemetryParameter : public TelemetryParameter
{
public:
    numericTelemetryParameter(const std::string& uid, const std::string& label, const std::string& udm)
        : TelemetryParameter(uid, label, 1), _Udm(udm)
    {
    }
    numericTelemetryParameter(const numericTelemetryParameter&) = default;
    const std::string& Udm() const { return _Udm; }

private:
    std::string _Udm;
};

class statusTelemetryParameter : public TelemetryParameter
{
public:
    statusTelemetryParameter(const std::string& uid, const std::string& label) : TelemetryParameter(uid, label, 2) {}
};

class faultTelemetryParameter : public TelemetryParameter
{
public:
    faultTelemetryParameter(const std::string& uid, const std::string& label) : TelemetryParameter(uid, label, 3) {}
};

class warningTelemetryParameter : public TelemetryParameter
{
public:
    warningTelemetryParameter(const std::string& uid, const std::string& label) : TelemetryParameter(uid, label, 5) {}
};

// One device as the cloud knows it. It owns its parameter and telemetry-parameter objects.
class Device
{
public:
    Device(const std::string& uid, const std::string& label, uint32_t brandId, const std::string& brand,
           uint32_t productId, const std::string& product, const fwVersion& version)
        : _Uid(uid), _Label(label), _Brand_Id(brandId), _Product_Id(productId), _Brand(brand), _Product(product),
          _Fw_Version(version)
    {
        if (_Uid.empty())
            throw std::invalid_argument("uid is mandatory");
    }
    ~Device()
    {
        clearParameters();
        clearTelemetryParameters();
    }
    Device(const Device& other)
        : _Uid(other._Uid), _Label(other._Label), _Timeout(other._Timeout), _Brand_Id(other._Brand_Id),
          _Product_Id(other._Product_Id), _Brand(other._Brand), _Product(other._Product), _Fw_Version(other._Fw_Version)
    {
        CopyObjects(other);
    }
    Device& operator=(const Device& other)
    {
        if (this != &other)
        {
            Device copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Device(Device&& other)
        : _Uid(other._Uid), _Label(other._Label), _Timeout(other._Timeout), _Brand_Id(other._Brand_Id),
          _Product_Id(other._Product_Id), _Brand(other._Brand), _Product(other._Product),
          _Fw_Version(other._Fw_Version), _Parameters(std::move(other._Parameters)),
          _Telemetry_Parameters(std::move(other._Telemetry_Parameters))
    {
        other.objectMoved();
    }
    Device& operator=(Device&& other)
    {
        if (this == &other)
            return *this;
        clearParameters();
        clearTelemetryParameters();
        _Uid = other._Uid;
        _Label = other._Label;
        _Timeout = other._Timeout;
        _Brand_Id = other._Brand_Id;
        _Product_Id = other._Product_Id;
        _Brand = other._Brand;
        _Product = other._Product;
        _Fw_Version = other._Fw_Version;
        _Parameters = std::move(other._Parameters);
        _Telemetry_Parameters = std::move(other._Telemetry_Parameters);
        other.objectMoved();
        return *this;
    }

    const std::string& Uid() const { return _Uid; }
    const std::string& Label() const { return _Label; }
    uint32_t Timeout() const { return _Timeout; }
    uint32_t BrandId() const { return _Brand_Id; }
    uint32_t ProductId() const { return _Product_Id; }
    const std::string& Brand() const { return _Brand; }
    const std::string& Product() const { return _Product; }
    const fwVersion& FwVersion() const { return _Fw_Version; }
    const std::vector<Parameter*>& Parameters() const { return _Parameters; }
    const std::vector<TelemetryParameter*>& TelemetryParameters() const { return _Telemetry_Parameters; }

    void setLabel(const std::string& label) { _Label = label; }
    void setBrandId(uint32_t id) { _Brand_Id = id; }
    void setBrand(const std::string& brand) { _Brand = brand; }
    void setProductId(uint32_t id) { _Product_Id = id; }
    void setProduct(const std::string& product) { _Product = product; }
    void setFwVersion(const fwVersion& version) { _Fw_Version = version; }

    // True when the device owns the object afterwards; false leaves it with the caller.
    bool addParameter(Parameter* parameter) { return AddTo(_Parameters, parameter); }
    bool addTelemetryParameter(TelemetryParameter* parameter) { return AddTo(_Telemetry_Parameters, parameter); }

    void clearParameters()
    {
        for (Parameter* parameter : _Parameters)
            delete parameter;
        _Parameters.clear();
    }
    void clearTelemetryParameters()
    {
        for (TelemetryParameter* parameter : _Telemetry_Parameters)
            delete parameter;
        _Telemetry_Parameters.clear();
    }

    // The empty state of a moved-from device; its objects now belong to the device that took them.
    void objectMoved()
    {
        _Uid.clear();
        _Label.clear();
        _Timeout = DEFAULT_DEVICE_TIMEOUT;
        _Brand_Id = UNSET_ID;
        _Product_Id = UNSET_ID;
        _Brand.clear();
        _Product.clear();
        _Fw_Version.clear();
        _Parameters.clear();
        _Telemetry_Parameters.clear();
    }

private:
    template <typename T>
    static bool AddTo(std::vector<T*>& list, T* object)
    {
        if (object == nullptr)
            return false;
        for (const T* present : list)
        {
            if (present == object)
                return true;
            if (present->Uid() == object->Uid())
                return false;
        }
        list.push_back(object);
        return true;
    }

    // Recreates each object as its own class, chosen by type and group.
    void CopyObjects(const Device& other)
    {
        for (const Parameter* p : other._Parameters)
        {
            Parameter* copy = nullptr;
            if (p->Type() == 1 && p->Group() == 4)
                copy = new linearInfo(static_cast<const linearInfo&>(*p));
            else if (p->Type() == 1)
                copy = new linearParameter(static_cast<const linearParameter&>(*p));
            else if (p->Type() == 2 && p->Group() == 4)
                copy = new stateInfo(static_cast<const stateInfo&>(*p));
            else if (p->Type() == 2)
                copy = new stateParameter(static_cast<const stateParameter&>(*p));
            else
                copy = new alarmParameter(static_cast<const alarmParameter&>(*p));
            _Parameters.push_back(copy);
        }
        for (const TelemetryParameter* t : other._Telemetry_Parameters)
        {
            switch (t->Group())
            {
            case 1:
                _Telemetry_Parameters.push_back(
                    new numericTelemetryParameter(static_cast<const numericTelemetryParameter&>(*t)));
                break;
            case 2: _Telemetry_Parameters.push_back(new statusTelemetryParameter(t->Uid(), t->Label())); break;
            case 3: _Telemetry_Parameters.push_back(new faultTelemetryParameter(t->Uid(), t->Label())); break;
            case 5: _Telemetry_Parameters.push_back(new warningTelemetryParameter(t->Uid(), t->Label())); break;
            default: break;
            }
        }
    }

    std::string _Uid;
    std::string _Label;
    uint32_t _Timeout = DEFAULT_DEVICE_TIMEOUT;
    uint32_t _Brand_Id = UNSET_ID;
    uint32_t _Product_Id = UNSET_ID;
    std::string _Brand;
    std::string _Product;
    fwVersion _Fw_Version;
    std::vector<Parameter*> _Parameters;
    std::vector<TelemetryParameter*> _Telemetry_Parameters;
};

inline std::string FormatUtcStamp(const std::tm& time)
{
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &time);
    return text;
}

// One live parameter value.
class Value
{
public:
    Value(const std::string& uid, const std::string& inValue, const std::string& outValue, const std::tm* time)
        : _Uid(uid), _In_Value(inValue), _Out_Value(outValue)
    {
        if (_Uid.empty())
            throw std::invalid_argument("uid is mandatory");
        if (time == nullptr)
            throw std::invalid_argument("tm is mandatory");
        _Stamp = FormatUtcStamp(*time);
    }

    std::string GetUid() const { return _Uid; }
    std::string GetInVal() const { return _In_Value; }
    std::string GetOutVal() const { return _Out_Value; }
    std::string GetUTCtimeStamp() const { return _Stamp; }

private:
    std::string _Uid;
    std::string _In_Value;
    std::string _Out_Value;
    std::string _Stamp;
};

// One telemetry sample.
class TelemetryValue
{
public:
    TelemetryValue(const std::string& uid, const uint32_t& value, const uint64_t& timeElapsed, const std::tm* time)
        : _Uid(uid), _Value(value), _Time_Elapsed(timeElapsed)
    {
        if (_Uid.empty())
            throw std::invalid_argument("uid is mandatory");
        if (time != nullptr)
            _Stamp = FormatUtcStamp(*time);
    }

    std::string GetUid() const { return _Uid; }
    uint32_t GetVal() const { return _Value; }
    uint64_t GetTimeElapsed() const { return _Time_Elapsed; }
    std::string GetUTCtimeStamp() const { return _Stamp; }

private:
    std::string _Uid;
    uint32_t _Value = 0;
    uint64_t _Time_Elapsed = 0;
    std::string _Stamp;
};
}

#pragma GCC visibility pop
