#pragma once

#include "device_data_object/model/Filter.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

// The editing and computing model of one equaliser: an ordered list of filters with the
// equaliser's gain and delay and the device's biquad budget. It designs the biquads, lays
// them out in device arrays, computes chart responses, cuts the filters into device banks and
// reads and writes the equaliser document. A plain value class used on the event-loop thread.
class CEqualizerObjController
{
public:
    using BANK_MAP = QMap<int, QList<CFilter>>;

    // Filter type and slope names; filled during static initialisation, read-only afterwards.
    static const QMap<unsigned long, QString> _Named_Filter;
    static const QMap<unsigned long, QString> _Named_Order;

    // Slope index offered for the variable-slope shelves.
    static constexpr unsigned long VARIABLE_SLOPE_ORDER = 6;

    explicit CEqualizerObjController(unsigned long max_bquad = 0);

    int NumFilters() const { return _Filters.count(); }
    QList<CFilter>& GetFilters() { return _Filters; }
    const QList<CFilter>& GetFilters() const { return _Filters; }
    bool CheckFilterIndex(int filter_index) const { return filter_index >= 0 && filter_index < _Filters.count(); }

    void Clear() { _Filters.clear(); }
    void ClearAllFilters() { _Filters.clear(); }
    // A colour equal to Qt::transparent lets the model pick the colour of the new index.
    int AppendFilter(CFilter::FILTER_CONTEXT context, const int& groupage, unsigned char type, QColor color, bool flag);
    QList<int> AppendFilter(const QList<CFilter>& filters);
    bool RemoveFilter(int filter_index);

    void SetMaxBQuad(unsigned long max_bquad) { _Max_BQuad = max_bquad; }
    unsigned long GetMaxBQuad() const { return _Max_BQuad; }
    unsigned long GetBQuadOccuped() const;
    static unsigned long GetBQuadOccuped(const QList<CFilter>& filters);

    void SetGainDb(double gain) { _Gain = gain; }
    double GetGainDb() const { return _Gain; }
    void SetDelayMs(double delay) { _Delay = delay; }
    double GetDelayMs() const { return _Delay; }
    void SetDelayMeters(double meters);
    double GetDelayMeters() const;
    void SetShowPhase(bool show) { _Show_Phase = show; }
    bool GetShowPhase() const { return _Show_Phase; }
    void SetChannelViewConfiguration(const QList<int>& configuration) { _Channel_View_Configuration = configuration; }
    QList<int> GetChannelViewConfiguration() const { return _Channel_View_Configuration; }

    // Each setter answers whether the filter changed.
    bool SetFilterType(unsigned long type, int filter_index);
    bool SetFilterOrder(unsigned long order, int filter_index);
    bool SetFilterFrequency(double frequency, int filter_index);
    bool SetFilterFactor(double q_factor, int filter_index);
    bool SetFilterGain(double gain, int filter_index);
    bool SetFilterByPassStatus(bool by_pass, int filter_index);
    void SetFilterColor(const QColor& color, int filter_index);

    unsigned long GetFilterType(int filter_index) const;
    unsigned long GetFilterOrder(int filter_index) const;
    double GetFilterFrequency(int filter_index) const;
    double GetFilterFactor(int filter_index) const;
    double GetFilterGain(int filter_index) const;
    bool GetFilterByPassStatus(int filter_index) const;
    QColor GetFilterColor(int filter_index) const;
    CFilter::FILTER_CONTEXT GetFilterContext(int filter_index) const;
    int GetFilterGroupage(int filter_index) const;
    bool IsFilterSupportQ(int filter_index) const;
    bool IsFilterSupportGain(int filter_index) const;
    void SetFrequencyResponseChangedStatus(bool status, int filter_index);

    void GetAllowedSlope(int filter_index, QList<QString>& slopes) const;
    static void GetOrderList(QList<unsigned long>& orders, unsigned long type);
    void GetNotAllowedFilter(int filter_index, QList<unsigned long>& types) const;
    void GetNotExternalsAllowedFilter(int filter_index, const QList<unsigned long>& external_types,
                                      QList<unsigned long>& types) const;
    bool IsFrequencyAlreadyPresent(double frequency) const;
    double GetMaxFrequency() const;
    void GetFilterDescriptorList(QList<CFilter::FILTER_DESCRIPTOR>& descriptors) const;

    // Designs the filters whose parameters changed (all with force); false at the first design
    // that fails, which keeps no sections.
    bool CalculateBiquads(double sampling_frequency, bool force, bool include_bypassed);
    // Lays the sections out over the whole vector, the rest flat: packed one after the other,
    // or filter i from entry i * filter_bquad_max_size. False when they do not fit.
    bool GetBQuads(QVector<KIVON_RAW_HI_RES_BIQUAD>& biquads, bool packed, int filter_bquad_max_size) const;
    // Logarithmic grid from f_low to f_high, both ends exact.
    void GetFrequencyBuffer(QVector<double>& frequencies, int num_point, double f_low, double f_high) const;
    // Resultant magnitude (dB) and phase (degrees) of the filters that are not bypassed.
    bool CalculateFrequencyResponse(double sample_freq, QVector<double>& frequencies, QVector<double>& magnitude,
                                    QVector<double>& phase, int num_point, double f_low, double f_high);

    // Banks and comparison.
    bool FiltersDifferent(QList<CFilter>& filters) const;
    BANK_MAP GetFilterBanks(const QList<CFilter>& filters, int filters_per_bank) const;
    BANK_MAP FillMapFilter(const QList<CFilter>& filters, int bank_count, int filters_per_bank,
                           int first_bank_key) const;
    BANK_MAP ComputeFiltersToSend(const QList<CFilter>& filters_to_send, const QList<CFilter>& device_filters,
                                  int bank_count, int filters_per_bank, int first_bank_key, bool send_all) const;

    // Limits of the values a document may carry: beyond them no filter can be designed (or
    // no device can take them), and a document holding one is refused whole.
    static constexpr double DOCUMENT_MAX_FREQUENCY_HZ = 100000.0;
    static constexpr double DOCUMENT_MAX_Q_FACTOR = 1000.0;
    static constexpr double DOCUMENT_MAX_GAIN_DB = 100.0;
    static constexpr double DOCUMENT_MAX_DELAY_MS = 10000.0;

    // The equaliser document {"filters", "gain", "dly"} under a key.
    void SaveData(QJsonObject& document, QString key) const;
    // False, and nothing changed, when the document's filters need more biquads than a
    // positive budget allows, or when it holds values outside the document limits.
    bool ReadData(const QJsonObject& document, QString key);
    void SaveXoverData(QJsonObject& document, QList<int>& linked_pairs, QString key) const;
    // A document with values outside the document limits changes nothing.
    void ReadXoverData(QJsonObject& document, QList<int>& linked_pairs, QString key);
    // The number of filters in the document.
    int CountFilterFromJson(const QJsonObject& document, QString key) const;
    // The biquads the document's filters need, counted as the budget check counts them.
    int CountBQuadFromJson(const QJsonObject& document, QString key) const;
    // Whether the document's filters fit the budget (always when the budget is 0).
    bool IsDocumentWithinBudget(const QJsonObject& document, QString key) const;
    // Whether every value of the document is finite and within the document limits.
    bool CheckDocumentValues(const QJsonObject& document, QString key) const;

    // Files and clipboard: the document under "eq" inside the checked JSON envelope. A file
    // that does not decode, holds no equaliser or holds impossible values is refused with its
    // message and false; one that exceeds the budget is read (true) but not taken ("Max
    // resources reached"). The model is unchanged in every such case.
    bool SaveDataToFile(const QString& file_name);
    bool SaveDataToFileChoseVisualFeedback(const QString& file_name, bool show);
    bool ReadDataFromFile(const QString& file_name);
    bool ReadDataFromFileChoseVisualFeedback(const QString& file_name, bool show);
    bool SaveXoverDataToFile(const QString& file_name, QList<int>& linked_pairs);
    bool ReadXoverDataFromFile(const QString& file_name, QList<int>& linked_pairs);
    void SaveDataToClipboard() const;
    // True in every case, so that the editors redraw after a paste; the equaliser changes only
    // when the clipboard holds an equaliser that is possible and within the budget.
    bool ReadDataFromClipboard();
    // The clipboard's document and the number of its equaliser's filters.
    bool CountResourcesDataFromClipboard(QJsonObject& document, int* count, QString key);

private:
    static bool AreValuesPossible(const QList<CFilter>& filters, double gain, double delay);
    static void ShowMaxResourcesReached();
    static QList<CFilter> ReadFilterArray(const QJsonObject& equalizer);
    static QJsonObject WriteEqualizerObject(const QJsonArray& filters, double gain, double delay);

    QList<CFilter> _Filters;
    double _Gain = 0.0;
    double _Delay = 0.0;
    unsigned long _Max_BQuad = 0;
    QList<int> _Channel_View_Configuration;
    bool _Show_Phase = false;
};
