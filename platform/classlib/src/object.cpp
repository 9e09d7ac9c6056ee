// Root object, run-time classes and the assertion hook.
#include <afx.h>

#include <stdio.h>
#include <stdlib.h>

// Implements type tests and creation by run-time class, and ends the program on a failed
// assertion. IsKindOf starts at the object's own class and follows the base links, comparing
// addresses, not names; the NULL base here ends that walk.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), NULL, NULL};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
CObject::~CObject() = default;
void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* CRuntimeClass::CreateObject()
{
    // A class without a creation function yields NULL instead of an object.
    if (m_pfnCreateObject == NULL)
        return NULL;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

void AfxAssertFailedLine(const char* file, int line, const char* expr)
{
    fprintf(stderr, "classlib: assertion failed: %s (%s:%d)\n", expr, file, line);
    abort();
}
