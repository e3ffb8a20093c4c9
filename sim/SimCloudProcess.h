#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace vksim
{
// Runs the fake cloud service (sim/cloud/vk-sim-cloud.py) as a child process on loopback and
// talks to its control port: recorded requests, seeded files, scripted faults, certificate swaps.
// The child stops with this object, and by itself when the test process dies (its stdin closes).
class CSimCloudProcess
{
public:
    static inline const char* const SCENERY_NAME = "test-scenery";
    static inline const char* const SCENERY_PASSWORD = "test-scenery-password";
    static inline const char* const USER_NAME = "user@example.com";
    static inline const char* const USER_PASSWORD = "user-password";

    struct REQUEST
    {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // Header names compare without regard to case; nullptr when absent.
        const std::string* Header(const std::string& name) const;
    };

    CSimCloudProcess();
    ~CSimCloudProcess();
    CSimCloudProcess(const CSimCloudProcess&) = delete;
    CSimCloudProcess& operator=(const CSimCloudProcess&) = delete;

    // Starts the child and waits (bounded) until it reports its ports.
    bool Start(std::string* error = nullptr);
    void Stop();

    uint16_t ApiPort() const { return _Api_Port; }
    uint16_t StrangerPort() const { return _Stranger_Port; }
    const std::string& CaFile() const { return _Ca_File; }
    const std::string& CertificateFolder() const { return _Folder; }
    std::string ServiceAddress() const;
    std::string DownloadAddress() const;
    std::string StrangerAddress() const;

    // Forgets recorded requests (both ports) and pending faults.
    void Clear();
    std::vector<REQUEST> Requests();
    std::vector<REQUEST> StrangerRequests();
    // A fault as JSON: {"path": endpoint or "*", "kind": "raw"|"delay"|"close", "times": n, ...}.
    void AddFault(const std::string& json);
    // "good", "untrusted" (self-signed) or "wrongname" (signed for another host).
    void SetCertificate(const std::string& kind);
    void SetRight(const std::string& right, bool granted);
    void SetOwner(const std::string& uid, const std::string& user);
    int AddFile(int folder, const std::string& name, const std::string& bytes);
    void AddCommonFile(const std::string& tag, const std::vector<int>& version, const std::string& name,
                       const std::string& bytes);
    // The service's records as JSON text (devices, sites, areas, values, files ...).
    std::string State();

    // One exchange with the control port; the reply body, empty on failure.
    std::string Control(const std::string& method, const std::string& path, const std::string& body);

private:
    std::vector<REQUEST> ParseRequests(const std::string& json, const char* member);

    pid_t _Pid = -1;
    int _Stdin = -1;
    int _Stdout = -1;
    std::string _Folder;
    std::string _Ca_File;
    uint16_t _Api_Port = 0;
    uint16_t _Stranger_Port = 0;
    uint16_t _Control_Port = 0;
};
}
