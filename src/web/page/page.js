createCulvert().then(m=>{});
